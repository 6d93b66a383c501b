/*
 * Shows a toast and removes it through two chained delays: Init writes the text, sizes the
 * background and schedules Close, which schedules the destruction. Close destroys the object
 * itself instead of using the base class's ending, so no mask, close callback or dialog queue
 * takes part.
 */
#include "framework/ui/alert.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/screen.h"
#include "framework/ui/ui_delay.h"
#include "framework/utility/ugui.h"

namespace ZembraFramework {
namespace {
constexpr float kMinWidth = 500;
constexpr float kMaxScreenShare = 0.56f;
constexpr float kCloseDelay = 0.5f;
}  // namespace

void RegisterAlert() { Engine::RegisterComponent<Alert>("Alert", {}, {}, "Dialog"); }

void Alert::OnCreate() {
  _bgImage = GetCompoentWithPath<Engine::Image>("AlertBg");
  _messageText = GetCompoentWithPath<Engine::Text>("AlertBg/MessgaeText");
  _animator = GetGameObject().GetComponent<Engine::Animator>();
}

void Alert::Init(const std::string& _str, float _time) {
  if (Engine::Text* label = _messageText.Get()) {
    label->text = _str;
    // Measured after the new text is assigned, since the background must fit that text.
    const float preferred = label->PreferredWidth();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    // On a screen 1000 wide, a 300 wide text gives 500 and a 900 wide one gives 560.
    const float width = preferred < kMinWidth ? kMinWidth : std::min(preferred, kMaxScreenShare * screenWidth);
    if (Engine::Image* bg = _bgImage.Get()) Utility::UGUI::SetWidth(*bg, width);
  }
  // The toast may be gone before the delay ends, so the callback tests this reference first.
  Engine::Ref<Alert> self = this;
  UiDelay::After(_time, [self] {
    if (self) self->Close();
  });
}

void Alert::Close(bool) {
  Engine::Ref<Alert> self = this;
  UiDelay::After(kCloseDelay, [self] {
    Alert* alert = self.Get();
    if (!alert) return;
    if (Engine::Animator* animator = alert->_animator.Get()) animator->Play("AlertAnimationOut");
    Engine::World::Current().Destroy(&alert->GetGameObject());
  });
}

}  // namespace ZembraFramework
