/*
 * Combines the canvas groups on an object and its ancestors: alphas multiply, while a switch holds
 * only if no enabled group turns it off. Disabled groups are passed over.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
// Stops at the first enabled group that fails the test; with no groups at all the answer is true.
template <class F>
bool AllGroups(const GameObject& object, F test) {
  for (const GameObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->IsEnabled() && !test(*g)) return false;
  return true;
}
}  // namespace

void RegisterCanvasGroup() {
  RegisterComponent<CanvasGroup>(
      "CanvasGroup", {Field("alpha", &CanvasGroup::alpha), Field("interactable", &CanvasGroup::interactable),
                      Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)});
}

// Two nested groups of alpha 0.5 give 0.25; no groups give 1.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->IsEnabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

bool CanvasGroup::Interactable(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace Engine
