/*
 * Builds the placement, projection and view matrices, and multiplies them. Builders start from the
 * identity that Matrix4 defaults to and write just the cells that differ, so changing that default
 * would break them.
 */
#include "engine/window/matrix4.h"

#include <cmath>
#include <numbers>

namespace Engine {

// The rotation terms hold for a unit quaternion; another length would distort the axes.
Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  // Rotation columns, each scaled by the axis's scale.
  r.m[0] = (1 - 2 * (y * y + z * z)) * s.x;
  r.m[1] = (2 * (x * y + z * w)) * s.x;
  r.m[2] = (2 * (x * z - y * w)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (x * y - z * w)) * s.y;
  r.m[5] = (1 - 2 * (x * x + z * z)) * s.y;
  r.m[6] = (2 * (y * z + x * w)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (x * z + y * w)) * s.z;
  r.m[9] = (2 * (y * z - x * w)) * s.z;
  r.m[10] = (1 - 2 * (x * x + y * y)) * s.z;
  r.m[11] = 0;
  r.m[12] = p.x;
  r.m[13] = p.y;
  r.m[14] = p.z;
  r.m[15] = 1;
  return r;
}

Matrix4 Matrix4::Perspective(float fov, float aspect, float n, float f) {
  // Dividing by 360 gives half the angle in radians: 90 degrees becomes 45, and t is 1.
  const float t = 1.0f / std::tan(fov * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  r.m[0] = t / aspect;
  r.m[5] = t;
  r.m[10] = (f + n) / (f - n);
  // Copies z into w for the perspective divide. With n = 1 and f = 3, z = 1 gives (2 - 3) / 1 = -1
  // and z = 3 gives (6 - 3) / 3 = 1.
  r.m[11] = 1;
  r.m[14] = -2 * f * n / (f - n);
  r.m[15] = 0;
  return r;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float n, float f) {
  Matrix4 r;
  r.m[0] = 1.0f / (halfHeight * aspect);
  r.m[5] = 1.0f / halfHeight;
  r.m[10] = 2.0f / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Matrix4 Matrix4::ScreenPixels(float width, float height) {
  Matrix4 r;
  r.m[0] = 2.0f / width;
  r.m[5] = 2.0f / height;
  r.m[10] = -1;
  // Shifts 0..2 to -1..1: at width 800, x = 400 lands on 0.
  r.m[12] = -1;
  r.m[13] = -1;
  return r;
}

Matrix4 Matrix4::InverseRigid(Vector3 p, Quaternion q) {
  const Quaternion inverse = q.Inverse();
  // Undoing the move comes before undoing the rotation, so the offset is itself rotated back.
  const Vector3 t = -(inverse * p);
  return TRS(t, inverse, Vector3::One());
}

// The product applies o first, then this matrix.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
      r.At(row, c) = sum;
    }
  return r;
}

// Ignores the bottom row and does not divide by w, so it does not suit a Perspective matrix.
Vector3 Matrix4::TransformPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace Engine
