#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace Engine {

class GameObject;

// The layout of a UI element, beside its Transform: anchors in the parent's
// rectangle (0..1), a pivot in its own (0..1), the position of the pivot from
// the anchor reference point, and the size beyond the anchors' span.
//
// The anchored position is the truth; the Transform's local position follows
// it whenever the layout is applied (every setter here, creation, and a parent
// whose size changed). Set UI positions through this component, not the Transform.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle of the element in its own local space, relative to its pivot.
  Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }

  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);
  // Sets the size delta so that the rectangle has this width or height.
  void SetWidth(float width);
  void SetHeight(float height);

  // Moves the element to a local position (in its parent's space); the anchored
  // position changes to match.
  void SetLocalPosition(Vector3 local);
  Vector3 LocalPosition() const;
  // Moves the element to a world position; for a screen-space canvas that is screen pixels.
  void SetPosition(Vector3 world);

  // The world-space bounds of the rectangle (screen pixels under a screen-space canvas).
  Rect WorldRect() const;

  // Writes the local position from the layout, then lets child elements follow.
  void ApplyLayout();

  // The element's rectangle component, added when it has none.
  static RectTransform& Of(GameObject& object);

  void OnCreate() override { ApplyLayout(); }

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
};

}  // namespace Engine
