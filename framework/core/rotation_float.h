#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace ZembraFramework {

// Decoration: spins an object about its local axes and can bob it up and down.
class RotationFloat : public Engine::Component {
 public:
  bool isRotate = true;
  // Degrees per second per unit of speed.
  Engine::Vector3 rotationAngle{0, -10, 0};
  float rotationSpeed = 5;
  bool isFloat = false;
  float flooatRadius = 0.2f;
  float radian = 0;
  // The bobbing phase advances by this per frame, not per second.
  float perRadian = 0.03f;
  Engine::Vector3 oldPos;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace ZembraFramework
