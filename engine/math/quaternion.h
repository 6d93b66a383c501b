#pragma once
#include "engine/math/vector.h"

namespace Engine {

// A unit rotation. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Facing forward with the given up; identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  Vector3 EulerAngles() const;
  Quaternion Normalized() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
