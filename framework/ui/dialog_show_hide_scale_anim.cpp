/*
 * Grows a dialog from zero scale on show and shrinks it back to zero on close. Both directions
 * share one tween handle and kill its earlier tween before starting another, so two never drive
 * the scale at once. ShowWithAnim records the full scale that CloseWithAnim later starts from.
 */
#include "framework/ui/dialog_show_hide_scale_anim.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"
#include "framework/ui/dialog_fix.h"

namespace ZembraFramework {
namespace {
Engine::Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

void RegisterDialogShowHideScaleAnim() {
  Engine::RegisterComponent<DialogShowHideScaleAnim>("DialogShowHideScaleAnim",
                                                     {Engine::Field("_showEase", &DialogShowHideScaleAnim::_showEase),
                                                      Engine::Field("_hideEase", &DialogShowHideScaleAnim::_hideEase)},
                                                     {}, "DialogShowHideBaseAnim");
}

void DialogShowHideScaleAnim::ShowWithAnim(std::function<void()> ac) {
  GetTransform().SetLocalScale(Uniform(0));
  _twn.Kill();
  _oldScale = GetGameObject().GetComponent<DialogFix>() ? DialogFix::GetScale() : 1.0f;
  _twn = Engine::Tween::Scale(GetTransform(), _oldScale, durationIn).SetEase(_showEase).SetUnscaledTime();
  // Calling an empty std::function throws, so a missing callback is checked for.
  _twn.OnComplete([ac] {
    if (ac) ac();
  });
}

void DialogShowHideScaleAnim::CloseWithAnim(std::function<void()> ac) {
  // A close during the show animation jumps to full scale first, then shrinks.
  GetTransform().SetLocalScale(Uniform(_oldScale));
  _twn.Kill();
  _twn = Engine::Tween::Scale(GetTransform(), 0.0f, durationOut).SetEase(_hideEase).SetUnscaledTime();
  _twn.OnComplete([ac] {
    if (ac) ac();
  });
}

void DialogShowHideScaleAnim::OnDestroyed() { _twn.Kill(); }

}  // namespace ZembraFramework
