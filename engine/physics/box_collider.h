#pragma once
#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider : public Collider {
 public:
  // Full size in local units.
  Vector3 size = Vector3::One();
  ShapeParams Params() const override;
};

}  // namespace Engine
