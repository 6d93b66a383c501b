#pragma once
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its own units, before the object's scale; compared each
// physics step to notice edits.
struct ShapeParams {
  ShapeKind kind = ShapeKind::Box;
  Vector3 size;       // box: full size
  float radius = 0;   // sphere, capsule
  float height = 0;   // capsule: total height, caps included
  int direction = 1;  // capsule: axis 0 = x, 1 = y, 2 = z
  bool operator==(const ShapeParams&) const = default;
};

// The same shape in world units: the object's scale applied.
struct ScaledShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 halfExtents;  // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule: total height, at least 2 × radius
  int direction = 1;
};

// Where a shape sits in the world: its centre and orientation, and the scale used.
struct ShapePose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
};

ScaledShape ScaleShape(const ShapeParams& params, Vector3 scale);
// The world-aligned box around a scaled shape at a pose.
Bounds ShapeBounds(const ScaledShape& shape, const ShapePose& pose);

}  // namespace Engine
