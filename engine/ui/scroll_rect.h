#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace Engine {

class RectTransform;

// A scrolling view: a content rectangle moved inside a viewport. Headless
// scrolling is a drag (the pointer, or ScrollBy) that keeps the content within
// its bounds, and after each frame's updates content out of bounds (it shrank,
// or code moved it) is brought back within them. The value-changed notification carries the normalized position
// (0..1 per axis, 1 at the top) whenever the content moved, by a drag, by
// SetContentPosition, or by any other change seen after the frame's updates.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Event<void(Vector2)> onValueChanged;

  // Drags the content by a delta in canvas units on the axes that may move.
  void ScrollBy(Vector2 delta);
  // Moves the content's anchored position, within bounds on the axes that may move.
  void SetContentPosition(Vector2 anchored);
  Vector2 NormalizedPosition() const;
  RectTransform* Viewport() const;

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  Vector2 Clamp(Vector2 anchored) const;
  void NotifyIfMoved();
  Vector2 lastPosition;
};

}  // namespace Engine
