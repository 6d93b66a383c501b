#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

// A column-major 4×4 matrix, the layout OpenGL reads: m[column * 4 + row].
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  // Translation × rotation × scale: how a transform places its local space.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Left-handed, looking along +z: clip depth −1 at near, +1 at far.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
  // Screen pixels (origin bottom left) to clip space.
  static Matrix4 ScreenPixels(float width, float height);
  // The inverse of a rigid placement (rotation and translation only).
  static Matrix4 InverseRigid(Vector3 position, Quaternion rotation);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;
  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }
};

}  // namespace Engine
