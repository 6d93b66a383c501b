#pragma once
#include "engine/physics/collider.h"

namespace Engine {

// Scales with the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ShapeParams Params() const override;
};

}  // namespace Engine
