#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

// Position, rotation and scale of a GameObject relative to its parent. The
// hierarchy itself lives in GameObject, which owns its children in order.
//
// Every change goes through the setters, so the transform can tell its world
// it moved (MovedTransforms); code that never moves an object costs the
// physics nothing.
class Transform : public Component {
 public:
  ~Transform() override;

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 scale);

  Transform* Parent() const;
  int ChildCount() const;
  Transform* GetChild(int index) const;
  // A descendant by "/"-separated names, or null.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Re-parents; keepWorldPose keeps the world position, rotation and scale,
  // otherwise the local values stay as they are. Null makes it a scene root.
  void SetParent(Transform* parent, bool keepWorldPose = true);

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 LossyScale() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  // Rotates about the local axes by Euler degrees.
  void Rotate(Vector3 eulerDegrees);
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Its world's stamp of the last time its local pose or parent was set (0:
  // never since it was made); see MovedTransforms::NextStamp.
  std::uint64_t MoveStamp() const { return moveStamp; }

 private:
  friend class MovedTransforms;
  static constexpr std::uint32_t kNotMoved = UINT32_MAX;

  void Moved();

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();
  // Where this transform stands in its world's moved list, if it is there.
  std::uint32_t movedSlot = kNotMoved;
  std::uint64_t moveStamp = 0;
};

}  // namespace Engine
