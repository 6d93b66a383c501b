#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/dialog.h"

namespace ZembraFramework {

// A toast: a short text that goes by itself. It is a dialog in form only; the
// dialog manager does not register it.
class Alert : public Dialog {
 public:
  Engine::Ref<Engine::Image> _bgImage;
  Engine::Ref<Engine::Text> _messageText;
  Engine::Ref<Engine::Animator> _animator;

  using Dialog::Init;
  // Shows the text on a background 500 wide, or as wide as the text up to 0.56
  // of the screen width, and closes after _time seconds.
  void Init(const std::string& _str, float _time);
  // 0.5 s later: the animation state "AlertAnimationOut" starts and the toast goes.
  void Close(bool _anim = true) override;

  void OnCreate() override;
};

}  // namespace ZembraFramework
