/*
 * Turns a shape's own units into world sizes, and those into a world-aligned box. ScaleShape must
 * run first, as ShapeBounds relies on its non-negative sizes and on a capsule height of at least
 * two radii.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vector3 UnitAxis(int i) { return i == 0 ? Vector3::Right() : i == 1 ? Vector3::Up() : Vector3::Forward(); }

}  // namespace

ScaledShape ScaleShape(const ShapeParams& params, Vector3 scale) {
  const Vector3 s = Abs(scale);
  ScaledShape out;
  out.kind = params.kind;
  switch (params.kind) {
    case ShapeKind::Box:
      out.halfExtents = Abs(Vector3::Scale(params.size, s)) * 0.5f;
      break;
    case ShapeKind::Sphere:
      // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      out.radius = std::fabs(params.radius) * std::max({s.x, s.y, s.z});
      break;
    case ShapeKind::Capsule: {
      const int a = std::clamp(params.direction, 0, 2);
      const float across = std::max(Axis(s, (a + 1) % 3), Axis(s, (a + 2) % 3));
      out.direction = a;
      out.radius = std::fabs(params.radius) * across;
      // The widened radius can outgrow the height: radius 0.5 and height 2 along y at scale (3, 1,
      // 1) give radius 1.5 and height max(2, 3) = 3, a plain sphere.
      out.height = std::max(std::fabs(params.height) * Axis(s, a), 2.0f * out.radius);
      break;
    }
  }
  return out;
}

Bounds ShapeBounds(const ScaledShape& shape, const ShapePose& pose) {
  Bounds b;
  b.center = pose.position;
  switch (shape.kind) {
    case ShapeKind::Box: {
      const Quaternion& r = pose.rotation;
      // Each turned half axis adds its absolute reach: half extents of 1 turned 45° about y reach
      // 0.71 + 0.71, about 1.41, along x.
      b.extents = Abs(r * Vector3::Right()) * shape.halfExtents.x + Abs(r * Vector3::Up()) * shape.halfExtents.y +
                  Abs(r * Vector3::Forward()) * shape.halfExtents.z;
      break;
    }
    case ShapeKind::Sphere:
      b.extents = Vector3::One() * shape.radius;
      break;
    case ShapeKind::Capsule: {
      const float halfSegment = shape.height * 0.5f - shape.radius;
      b.extents = Abs(pose.rotation * UnitAxis(shape.direction)) * halfSegment + Vector3::One() * shape.radius;
      break;
    }
  }
  return b;
}

}  // namespace Engine
