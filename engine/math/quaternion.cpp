/*
 * Builds rotations from an axis and angle, Euler angles or a view direction, then composes and
 * applies them. A rotation stores the axis scaled by the sine of half the angle in x, y, z and the
 * cosine in w. In a product the right-hand rotation acts first, which the order in Euler and the
 * formulas in EulerAngles rely on.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // For 90 degrees about Y, half is 45 degrees and the result is about (0, 0.707, 0, 0.707).
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Roll about z acts first, then pitch about x, then yaw about y.
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) * AngleAxis(d.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const float len = forward.Magnitude();
  if (len < std::numeric_limits<float>::min()) return Identity();
  const Vector3 f = forward / len;
  Vector3 r = Vector3::Cross(up, f);
  // When up is parallel to forward their cross product vanishes, so another reference axis
  // supplies the right vector.
  if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f);
  r = r.Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch makes s four times a component that is not near zero, so the divisions stay
  // accurate. Facing (0, 0, -1) with up (0, 1, 0) gives trace -1 and m11 = 1, so s = 4 and y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): y (yaw), x (pitch), z (roll), each in [0, 360).
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  // Without the clamp, rounding could push the sine past 1 and asin would return NaN.
  float ex = std::asin(sinX);
  float ey, ez;
  // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same axis,
  // so roll is set to 0 and yaw takes the whole turn.
  if (std::fabs(sinX) > 0.9999f) {
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * -1.0f;
    ez = 0;
  } else {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -30 needs the added 360 to become 330.
    float v = std::fmod(deg, 360.0f);
    return v < 0 ? v + 360.0f : v;
  };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < std::numeric_limits<float>::min()) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  // Equals q * v * conjugate(q) with fewer multiplications, but only for a unit quaternion.
  return v + t * w + Vector3::Cross(q, t);
}

}  // namespace Engine
