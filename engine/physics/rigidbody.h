#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/physics/force_mode.h"

namespace Engine {

// Moves the first non-trigger collider of its object under physics. Kinematic
// bodies follow their transform and push dynamic ones; the switch may change at
// any time. Velocities are read back after each fixed step and pushed into the
// simulation when changed by code.
class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  Vector3 velocity;
  Vector3 angularVelocity;  // radians per second

  // Applied in the next fixed step; ignored by kinematic bodies.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  Vector3 pendingForce, pendingImpulse, pendingTorque, pendingTorqueImpulse;
  // What the simulation last reported, to notice code writing the velocities.
  Vector3 simulatedVelocity, simulatedAngularVelocity;
};

}  // namespace Engine
