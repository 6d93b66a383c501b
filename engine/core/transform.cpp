/*
 * Stores a pose relative to the parent and works out world poses by climbing the parents on each
 * call, so a world read costs a step per ancestor. The local setters skip equal values and
 * otherwise go through Moved, which stamps the transform and lists it for the readers of moves.
 * The hierarchy itself lives in the game objects: sibling order and reparenting edit the owner's
 * list through OwnedObjects, then report a restructure to SceneChanges.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/moved_transforms.h"
#include "engine/core/scene.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"

namespace Engine {

Transform::~Transform() {
  if (movedSlot != kNotMoved) GetGameObject().GetWorld().System<MovedTransforms>().Remove(*this);
}

void Transform::Moved() {
  MovedTransforms& moved = GetGameObject().GetWorld().System<MovedTransforms>();
  // NoteDrawn judges by the stamp of the previous move whether the drawn list already has this
  // transform, so it must run before the new stamp is stored.
  moved.NoteDrawn(*this, moveStamp);
  moveStamp = moved.NextStamp();
  if (movedSlot == kNotMoved) moved.Add(*this);
}

void Transform::SetLocalPosition(Vector3 position) {
  if (position == localPosition) return;
  localPosition = position;
  Moved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == localRotation) return;
  localRotation = rotation;
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale == localScale) return;
  localScale = scale;
  Moved();
}

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject().Parent();
  return p ? &p->GetTransform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject().Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = GetGameObject().Children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[static_cast<size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Empty segments are skipped, so "/A//B" reads as "A/B" and an empty path returns this
  // transform. At each level the first live child of that name is taken; a same-named sibling is
  // not tried when a later segment fails.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : current->GetGameObject().Children())
      if (child->name == segment && !child->IsDestroyed()) {
        next = &child->GetTransform();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const OwnedObjects::Place s = OwnedObjects::PlaceOf(GetGameObject());
  if (!s.list) return 0;
  return std::max(OwnedObjects::IndexOf(*s.list, *s.holes, GetGameObject()), 0);
}

void Transform::SetAsLastSibling() {
  const OwnedObjects::Place s = OwnedObjects::PlaceOf(GetGameObject());
  if (s.list) OwnedObjects::MoveToEnd(*s.list, *s.holes, GetGameObject(), false);
  // Drawing follows the hierarchy's order (cameras, canvases, blended ties).
  GetGameObject().GetWorld().System<SceneChanges>().Restructured();
}

void Transform::SetAsFirstSibling() {
  const OwnedObjects::Place s = OwnedObjects::PlaceOf(GetGameObject());
  if (s.list) OwnedObjects::MoveToEnd(*s.list, *s.holes, GetGameObject(), true);
  GetGameObject().GetWorld().System<SceneChanges>().Restructured();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  GameObject& self = GetGameObject();
  GameObject* target = newParent ? &newParent->GetGameObject() : nullptr;
  if (target == self.parent) return;
  // A parent can't become its own descendant.
  for (GameObject* p = target; p; p = p->parent)
    if (p == &self) return;

  // The world pose is read while the old parent is still in place; after the change these calls
  // would answer for the new one.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();

  // PlaceOf goes by the parent, so the old list has to be found before self.parent changes.
  const OwnedObjects::Place from = OwnedObjects::PlaceOf(self);
  std::unique_ptr<GameObject> owned = from.list ? OwnedObjects::Take(*from.list, *from.holes, self) : nullptr;
  if (!owned) return;  // in no list: nothing owns it to hand over
  self.parent = target;
  if (target) {
    OwnedObjects::Append(target->children, std::move(owned));
    // Children belong to their root's scene.
    std::vector<GameObject*> stack{&self};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene = target->scene;
      for (auto& c : o->Children()) stack.push_back(c.get());
    }
  } else if (self.scene) {
    // Detaching keeps the scene, so the object becomes the last of its roots.
    OwnedObjects::Append(self.scene->roots, std::move(owned));
  }

  // A new parent moves the whole subtree, even when the local values stay.
  Moved();
  self.GetWorld().System<SceneChanges>().Restructured();
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3; where the parent's axis is 0,
    // the world value is kept as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale(
        {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
  }
  self.UpdateActiveInHierarchy(target ? target->activeInHierarchy : true);
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? (p->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = Parent();
  SetLocalRotation(p ? (p->Rotation().Inverse() * world).Normalized() : world.Normalized());
}

Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  // Scales multiply axis by axis and ignore rotation, so under a rotated, unevenly scaled parent
  // the result is only approximate.
  return p ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

void Transform::Rotate(Vector3 eulerDegrees) {
  // Multiplying on the right turns the transform about its own axes, not the parent's.
  SetLocalRotation((localRotation * Quaternion::Euler(eulerDegrees)).Normalized());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then position: with scale 2, no rotation and position 10 on x, a local 3
  // becomes 16 in the parent's space.
  const Vector3 inParent = localRotation * Vector3::Scale(local, localScale) + localPosition;
  const Transform* p = Parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = Parent();
  // Undoes TransformPoint in reverse, the ancestors first and this transform last: 16 - 10 = 6,
  // then 6 / 2 = 3.
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
  // An axis scaled to 0 has no inverse; its coordinate comes back as 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(unrotated.x, localScale.x), div(unrotated.y, localScale.y), div(unrotated.z, localScale.z)};
}

}  // namespace Engine
