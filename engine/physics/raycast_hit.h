#pragma once
#include "engine/math/vector.h"

namespace Engine {

class Collider;

// The nearest collider a ray met; the pointer is valid until the next physics step.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

}  // namespace Engine
