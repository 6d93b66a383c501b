#pragma once
#include <algorithm>

#include "engine/math/vector.h"

namespace Engine {

// An axis-aligned box: a centre and the half size on each axis.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // From a centre and the full size (twice the extents).
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

  // Points on the surface count as inside.
  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching faces count as intersecting.
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // Grows to include a point or another box.
  void Encapsulate(Vector3 p) {
    const Vector3 lo = Min(), hi = Max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  void Encapsulate(const Bounds& o) {
    Encapsulate(o.Min());
    Encapsulate(o.Max());
  }
  void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
