/*
 * Both fades go through GroupOf, which returns the object's CanvasGroup or adds one when it is
 * missing.
 */
#include "framework/ui/ui_mask.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas_group.h"

namespace ZembraFramework {
namespace {
Engine::CanvasGroup& GroupOf(Engine::GameObject& object) {
  if (auto* g = object.GetComponent<Engine::CanvasGroup>()) return *g;
  return *object.AddComponent<Engine::CanvasGroup>();
}
}  // namespace

void RegisterUIMask() { Engine::RegisterComponent<UIMask>("UIMask"); }

void UIMask::FadeIn(float) { GroupOf(GetGameObject()).alpha = 0; }
// Called only for that side effect; the alpha of an existing group stays as it was.
void UIMask::FadeOut(float) { GroupOf(GetGameObject()); }

}  // namespace ZembraFramework
