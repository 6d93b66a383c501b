/*
 * Turns pointer input into button presses, trigger events, scrolling and focus. Each input step
 * runs the queued clicks first, then looks at press, move and release in that order. A press finds
 * the top graphic and climbs its parents for the click handler, the selectable and the scroll
 * view; these are kept as Refs because an object may be destroyed before the release. Scripted and
 * pointer clicks both end in Dispatch.
 */
#include "engine/ui/ui_events.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {
namespace {

// Pointer travel, in pixels, after which a press is a drag and no longer a click.
constexpr float kDragThreshold = 10;

// Does not ask whether the button is interactable: an enabled button that is not still stops the
// search, so the click never climbs to a handler further up.
bool HandlesClick(const GameObject& o) {
  const Button* b = o.GetComponent<Button>();
  if (b && b->IsEnabled()) return true;
  const EventTrigger* t = o.GetComponent<EventTrigger>();
  return t && t->IsEnabled();
}

GameObject* ClickHandlerFrom(GameObject* o) {
  for (; o; o = o->Parent())
    if (HandlesClick(*o)) return o;
  return nullptr;
}

GameObject* SelectableFrom(GameObject* o) {
  for (; o; o = o->Parent())
    if (o->GetComponent<Button>() || o->GetComponent<InputField>()) return o;
  return nullptr;
}

// A rectangle shrunk to nothing (a panel scaled to 0) is not on screen to be touched.
bool Hittable(const Rect& r, Vector2 p) { return r.width > 0 && r.height > 0 && r.Contains(p); }

// Walks depth first with one running number across all roots, so on equal sorting orders a child
// or later sibling beats what came before it. Each object belongs to the nearest enabled canvas at
// or above it; without one it cannot be hit.
void Collect(GameObject& o, int& order, const Canvas* canvas, Vector2 p, std::tuple<int, int, GameObject*>& best) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  if (const Canvas* own = o.GetComponent<Canvas>(); own && own->IsEnabled()) canvas = own;
  ++order;
  if (canvas) {
    const Graphic* g = o.GetComponent<Graphic>();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (g && g->IsEnabled() && g->raycastTarget && rt && Hittable(rt->WorldRect(), p) &&
        CanvasGroup::BlocksRaycasts(o) && canvas->renderMode != RenderMode::WorldSpace) {
      const auto key = std::make_tuple(canvas->EffectiveSortingOrder(), order, &o);
      // The first hit is taken whatever its key, since a negative sorting order would lose to the
      // initial 0. After that (1, 2) beats (0, 7), which beats (0, 4).
      if (!std::get<2>(best) ||
          std::tie(std::get<0>(key), std::get<1>(key)) > std::tie(std::get<0>(best), std::get<1>(best)))
        best = key;
    }
  }
  for (const auto& child : o.Children()) Collect(*child, order, canvas, p, best);
}

bool Dispatch(GameObject& handler, Vector2 position) {
  const Ref<GameObject> target = &handler;
  bool handled = false;
  if (Button* b = handler.GetComponent<Button>(); b && b->IsInteractable()) {
    b->Press();
    handled = true;
  }
  // Press() can run code that destroys the handler, so the Ref is checked before the object is
  // used again.
  if (!target) return handled;
  if (EventTrigger* t = handler.GetComponent<EventTrigger>(); t && t->IsActiveAndEnabled()) {
    t->onPointerClick.Raise(PointerEventData{position, target});
    handled = true;
  }
  return handled;
}

}  // namespace

UIEvents& UIEvents::Current() { return World::Current().System<UIEvents>(); }

GameObject* UIEvents::Raycast(Vector2 p) const {
  std::tuple<int, int, GameObject*> best{0, 0, nullptr};
  int order = 0;
  GetWorld().ForEachRoot([&](GameObject* root) {
    Collect(*root, order, nullptr, p, best);
    return false;
  });
  return std::get<2>(best);
}

bool UIEvents::Click(GameObject& object) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return false;
  // Focus moves before a handler is looked for, so a click that returns false below may still have
  // changed or cleared it.
  focus = SelectableFrom(&object);
  GameObject* handler = ClickHandlerFrom(&object);
  if (!handler) return false;
  const RectTransform* rt = handler->GetComponent<RectTransform>();
  return Dispatch(*handler, rt ? rt->WorldRect().Center() : Vector2{});
}

void UIEvents::QueueClick(GameObject& object) { queuedClicks.emplace_back(&object); }

void UIEvents::AfterInput() {
  // Taken out first: a click handler may queue the next one.
  const std::vector<Ref<GameObject>> clicks = std::exchange(queuedClicks, {});
  clicksTaken.clear();
  for (const Ref<GameObject>& target : clicks)
    if (GameObject* object = target.Get()) {
      // Recorded before the click, which may destroy or move the object.
      clicksTaken.push_back(ObjectPath(*object));
      Click(*object);
    }
  const InputSystem& input = GetWorld().Input();
  const Vector2 p = input.PointerPosition();
  if (input.PointerPressed()) {
    GameObject* hit = Raycast(p);
    pressOnUI = hit != nullptr;
    focus = SelectableFrom(hit);
    pressed = ClickHandlerFrom(hit);
    dragging = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
    pressPosition = lastPosition = p;
    dragged = false;
  }
  if (input.PointerHeld() && !(p == lastPosition)) {
    // After a press at (100, 100), (106, 108) is exactly 10 away and still a click; (107, 108) is
    // about 10.6 and a drag. The flag then holds until the next press, even if the pointer comes
    // back.
    if ((p - pressPosition).Magnitude() > kDragThreshold) dragged = true;
    if (ScrollRect* scroll = dragging.Get(); scroll && dragged) {
      const Canvas* canvas = scroll->GetGameObject().GetComponentInParent<Canvas>();
      const float scale = canvas ? canvas->ScaleFactor() : 1;
      // Travel is in screen pixels: at a scale factor of 2, 8 pixels scroll by 4.
      scroll->ScrollBy((p - lastPosition) / scale);
    }
    lastPosition = p;
  }
  if (input.PointerReleased()) {
    GameObject* handler = pressed.Get();
    // Compares handlers, not the graphics hit, so pressing a button's label and releasing on its
    // background still clicks.
    if (handler && !dragged && ClickHandlerFrom(Raycast(p)) == handler) Dispatch(*handler, p);
    pressed = nullptr;
    dragging = nullptr;
  }
}

}  // namespace Engine
