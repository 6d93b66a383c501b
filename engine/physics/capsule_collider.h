#pragma once
#include "engine/physics/collider.h"

namespace Engine {

// A capsule along one local axis; height counts both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  ShapeParams Params() const override;
};

}  // namespace Engine
