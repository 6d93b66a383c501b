/*
 * Keeps a root screen-space canvas's rectangle fitted to the screen. Refresh does the work: on
 * creation, on a new scale factor, and in the late update when the screen size or scale differs
 * from the last one recorded.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace Engine {
void RegisterCanvas() {
  RegisterComponent<Canvas>(
      "Canvas", {Field("renderMode", &Canvas::renderMode), Field("worldCamera", &Canvas::worldCamera),
                 Field("planeDistance", &Canvas::planeDistance), Field("sortingOrder", &Canvas::sortingOrder),
                 Field("overrideSorting", &Canvas::overrideSorting)});
}

void Canvas::OnCreate() {
  RectTransform::Of(GetGameObject());
  Refresh();
}

void Canvas::OnEnabled() { GetWorld().System<SceneChanges>().Restructured(); }
void Canvas::OnDisabled() { GetWorld().System<SceneChanges>().Restructured(); }

void Canvas::OnLateUpdate() {
  if (laidOutWidth != Screen::Width() || laidOutHeight != Screen::Height() || laidOutScale != scaleFactor) Refresh();
}

void Canvas::SetScaleFactor(float factor) {
  // Refresh divides by the factor, so zero or a negative one becomes 1.
  scaleFactor = factor > 0 ? factor : 1;
  Refresh();
}

bool Canvas::IsRootCanvas() const {
  // The search starts at the parent so that the canvas does not find itself.
  const GameObject* parent = GetGameObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

int Canvas::EffectiveSortingOrder() const {
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    const Canvas* c = o->GetComponent<Canvas>();
    // A nested canvas of order 9 under a root of order 5 yields 5, or 9 with overrideSorting set.
    if (c && (c->overrideSorting || c->IsRootCanvas())) return c->sortingOrder;
  }
  return sortingOrder;
}

void Canvas::Refresh() {
  // Recorded before the early return, or a world-space or nested canvas would refresh every frame.
  laidOutWidth = Screen::Width();
  laidOutHeight = Screen::Height();
  laidOutScale = scaleFactor;
  if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform& rt = RectTransform::Of(GetGameObject());
  const float w = static_cast<float>(laidOutWidth), h = static_cast<float>(laidOutHeight);
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  // On 1920×1080 with factor 2 the size is 960×540, which the local scale doubles back to the full
  // screen.
  rt.sizeDelta = {w / scaleFactor, h / scaleFactor};
  rt.anchoredPosition = {w * 0.5f, h * 0.5f};
  GetTransform().SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  rt.ApplyLayout();
}

}  // namespace Engine
