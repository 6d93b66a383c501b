#include "framework/ui/ui_mask.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas_group.h"

namespace ZembraFramework {
namespace {
const Engine::Registration<UIMask> registration{"UIMask"};

Engine::CanvasGroup& GroupOf(Engine::GameObject& object) {
  if (auto* g = object.GetComponent<Engine::CanvasGroup>()) return *g;
  return *object.AddComponent<Engine::CanvasGroup>();
}
}  // namespace

void UIMask::FadeIn(float) { GroupOf(GetGameObject()).alpha = 0; }
void UIMask::FadeOut(float) { GroupOf(GetGameObject()); }

}  // namespace ZembraFramework
