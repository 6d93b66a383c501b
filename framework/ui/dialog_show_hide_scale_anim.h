#pragma once
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "framework/ui/dialog_show_hide_base_anim.h"

namespace ZembraFramework {

// Grows the dialog in from nothing and shrinks it out again.
class DialogShowHideScaleAnim : public DialogShowHideBaseAnim {
 public:
  Engine::Ease _showEase = Engine::Ease::OutBack;
  Engine::Ease _hideEase = Engine::Ease::InBack;
  Engine::Tween _twn;
  // The scale to grow to: 1, or the dialog's fix scale.
  float _oldScale = 1;

  void ShowWithAnim(std::function<void()> ac = {}) override;
  void CloseWithAnim(std::function<void()> ac = {}) override;

  void OnDestroyed() override;
};

}  // namespace ZembraFramework
