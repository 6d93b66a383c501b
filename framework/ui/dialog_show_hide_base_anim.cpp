/*
 * Gives dialog animations their shared flow: enabling the component starts the virtual
 * ShowWithAnim, and its completion runs ShowAnimEnd.
 */
#include "framework/ui/dialog_show_hide_base_anim.h"

#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterDialogShowHideBaseAnim() {
  Engine::RegisterComponent<DialogShowHideBaseAnim>(
      "DialogShowHideBaseAnim", {Engine::Field("durationIn", &DialogShowHideBaseAnim::durationIn),
                                 Engine::Field("durationOut", &DialogShowHideBaseAnim::durationOut)});
}

void DialogShowHideBaseAnim::ShowWithAnim(std::function<void()>) {}
void DialogShowHideBaseAnim::CloseWithAnim(std::function<void()>) {}

void DialogShowHideBaseAnim::ShowAnimEnd() {
  if (!_showAnimEnd) return;
  // The callback is emptied before it runs, so a second completion, or one raised inside the
  // callback, finds nothing to call.
  auto callback = std::exchange(_showAnimEnd, nullptr);
  callback();
}

void DialogShowHideBaseAnim::OnEnabled() {
  Engine::Ref<DialogShowHideBaseAnim> self = this;
  ShowWithAnim([self] {
    if (self) self->ShowAnimEnd();
  });
}

}  // namespace ZembraFramework
