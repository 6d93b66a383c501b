/*
 * Moves a content rectangle within a viewport and reports its position when it changes. Scrolling
 * by code goes through SetContentPosition, which clamps, moves and notifies at once. The late
 * update does the same for content that was resized or moved directly. Both paths meet in
 * NotifyIfMoved, which compares against lastPosition so that one move is not reported twice.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace Engine {
void RegisterScrollRect() {
  RegisterComponent<ScrollRect>(
      "ScrollRect", {Field("content", &ScrollRect::content), Field("viewport", &ScrollRect::viewport),
                     Field("horizontal", &ScrollRect::horizontal), Field("vertical", &ScrollRect::vertical)});
}

void ScrollRect::OnCreate() {
  RectTransform::Of(GetGameObject());
  // Takes the starting position as already seen, so it does not count as a move.
  if (RectTransform* c = content.Get()) lastPosition = c->anchoredPosition;
  GetWorld().System<UIEvents>();
}

RectTransform* ScrollRect::Viewport() const {
  // Without a viewport reference, the scroll object's own rectangle serves as one.
  if (RectTransform* v = viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

Vector2 ScrollRect::Clamp(Vector2 p) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = Viewport();
  if (!c || !v) return p;
  // The content may travel as far as it overhangs the viewport, from its rest position.
  const float spareX = std::max(0.0f, c->Width() - v->Width());
  // Content 1000 high in a viewport 400 high can move from y 0 to 600; content that fits has
  // nothing to spare and is held at 0.
  const float spareY = std::max(0.0f, c->Height() - v->Height());
  // Content pinned at the top moves up (positive y) to show what lies below; at the left, it moves left.
  p.x = std::clamp(p.x, -spareX, 0.0f);
  p.y = std::clamp(p.y, 0.0f, spareY);
  return p;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 target = Clamp(anchored);
  // A locked axis keeps its current value, even one outside the clamped range.
  if (!horizontal) target.x = c->anchoredPosition.x;
  if (!vertical) target.y = c->anchoredPosition.y;
  if (target == c->anchoredPosition) return;
  c->SetAnchoredPosition(target);
  NotifyIfMoved();
}

void ScrollRect::ScrollBy(Vector2 delta) {
  // Starts from the current position, so a delta that goes past an edge stops at the edge.
  if (const RectTransform* c = content.Get()) SetContentPosition(c->anchoredPosition + delta);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = Viewport();
  if (!c || !v) return {0, 1};
  const float spareX = c->Width() - v->Width();
  const float spareY = c->Height() - v->Height();
  // x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom: y 150 of
  // a spare 600 gives 0.75. An axis with nothing to scroll reports its rest value, which also
  // avoids dividing by zero.
  return {spareX > 0 ? -c->anchoredPosition.x / spareX : 0, spareY > 0 ? 1 - c->anchoredPosition.y / spareY : 1};
}

void ScrollRect::NotifyIfMoved() {
  const RectTransform* c = content.Get();
  if (!c || c->anchoredPosition == lastPosition) return;
  // Stored before raising, so a listener that scrolls again compares against the position it was
  // just told.
  lastPosition = c->anchoredPosition;
  onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnLateUpdate() {
  // Content that shrank or was moved out of bounds comes back within them.
  if (RectTransform* c = content.Get()) {
    Vector2 within = Clamp(c->anchoredPosition);
    if (!horizontal) within.x = c->anchoredPosition.x;
    if (!vertical) within.y = c->anchoredPosition.y;
    if (!(within == c->anchoredPosition)) c->SetAnchoredPosition(within);
  }
  // Runs after the clamp, so listeners hear the corrected position and not the one out of bounds.
  NotifyIfMoved();
}

}  // namespace Engine
