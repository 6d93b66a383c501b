/*
 * Computes a UI element's rectangle and position from its anchors, pivot, anchored position and
 * size delta. Sizes are worked out on demand by recursing up through the parents, while positions
 * are pushed down: ApplyLayout writes the Transform and then visits the children. The setters
 * store a value and apply the layout at once. Code that writes the public fields directly must
 * call ApplyLayout afterwards, or the Transform keeps its old position.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void RegisterRectTransform() {
  RegisterComponent<RectTransform>(
      "RectTransform",
      {Field("anchorMin", &RectTransform::anchorMin), Field("anchorMax", &RectTransform::anchorMax),
       Field("pivot", &RectTransform::pivot), Field("anchoredPosition", &RectTransform::anchoredPosition),
       Field("sizeDelta", &RectTransform::sizeDelta)});
}

// Without a parent, or with one that has no RectTransform, the rectangle is empty, so anchors add
// nothing and sizeDelta is the whole size.
Rect RectTransform::ParentRect() const {
  GameObject* parent = GetGameObject().Parent();
  if (!parent) return {};
  const RectTransform* rt = parent->GetComponent<RectTransform>();
  return rt ? rt->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  const Rect parent = ParentRect();
  // In a parent 800 wide, anchors 0 to 1 and a size delta of -20 give a width of 780; with a pivot
  // of 0.5 the rectangle starts at x -390.
  const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

// The point in the parent's space where an anchored position of zero puts the pivot. A parent 800
// wide with a centred pivot starts at -400, so with both anchors at 0 an anchored x of 10 becomes
// local x -390.
Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  return {parent.x + parent.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
          parent.y + parent.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::ApplyLayout() {
  const Vector2 ref = AnchorReference();
  Transform& t = GetTransform();
  const Vector3 local = t.LocalPosition();
  // The layout has no depth, so z is carried over.
  t.SetLocalPosition({ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, local.z});
  // Children depend on this rectangle's size and pivot, so they follow every change. The descent
  // stops at a child without a RectTransform.
  for (const auto& child : GetGameObject().Children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin = v;
  ApplyLayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax = v;
  ApplyLayout();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot = v;
  ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition = v;
  ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta = v;
  ApplyLayout();
}
void RectTransform::SetWidth(float width) {
  // Takes off the part the anchors already span: a width of 300 under a parent 800 wide with
  // anchors 0 to 1 needs a size delta of -500.
  SetSizeDelta({width - ParentRect().width * (anchorMax.x - anchorMin.x), sizeDelta.y});
}
void RectTransform::SetHeight(float height) {
  SetSizeDelta({sizeDelta.x, height - ParentRect().height * (anchorMax.y - anchorMin.y)});
}

void RectTransform::SetLocalPosition(Vector3 local) {
  const Vector2 ref = AnchorReference();
  // The inverse of ApplyLayout, which adds the reference point back.
  anchoredPosition = {local.x - ref.x, local.y - ref.y};
  const Vector3 now = GetTransform().LocalPosition();
  // Writes just z here, because ApplyLayout keeps z and derives x and y from the anchored
  // position.
  GetTransform().SetLocalPosition({now.x, now.y, local.z});
  ApplyLayout();
}

Vector3 RectTransform::LocalPosition() const { return GetTransform().LocalPosition(); }

void RectTransform::SetPosition(Vector3 world) {
  const Transform* parent = GetTransform().Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Rect RectTransform::WorldRect() const {
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  // All four corners are needed, since under rotation any of them can be the outermost; the result
  // is the axis-aligned box around them.
  const Vector3 corners[] = {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x + r.width, r.y, 0}),
                             t.TransformPoint({r.x, r.y + r.height, 0}),
                             t.TransformPoint({r.x + r.width, r.y + r.height, 0})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

}  // namespace Engine
