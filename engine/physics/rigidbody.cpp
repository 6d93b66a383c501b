/*
 * Gathers forces and torques in pending sums, so several calls before a fixed step add up and none
 * acts at once. Calls made while the body is kinematic are dropped, not queued. Enabling and
 * disabling both just notify the physics world, passing the object rather than the component.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterRigidbody() {
  RegisterComponent<Rigidbody>(
      "Rigidbody", {Field("isKinematic", &Rigidbody::isKinematic), Field("useGravity", &Rigidbody::useGravity),
                    Field("mass", &Rigidbody::mass), Field("velocity", &Rigidbody::velocity),
                    Field("angularVelocity", &Rigidbody::angularVelocity)});
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce += force;
      break;
    case ForceMode::Impulse:
      pendingImpulse += force;
      break;
    case ForceMode::VelocityChange:
      // Stored as the impulse giving that change: 3 units per second at mass 2 adds 6. Zero or
      // negative mass counts as 1.
      pendingImpulse += force * (mass > 0 ? mass : 1.0f);
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  if (mode == ForceMode::Force)
    pendingTorque += torque;
  else
    // A velocity change of the spin needs the inertia, which the simulation knows;
    // treated as an impulse here.
    pendingTorqueImpulse += torque;
}

void Rigidbody::OnEnabled() { GetWorld().System<PhysicsWorld>().RigidbodyChanged(GetGameObject()); }

void Rigidbody::OnDisabled() { GetWorld().System<PhysicsWorld>().RigidbodyChanged(GetGameObject()); }

}  // namespace Engine
