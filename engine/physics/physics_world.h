#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;
class GameObject;

// A hit of a swept capsule: the fraction of the sweep travelled and the surface normal.
struct SweepHit {
  Collider* collider = nullptr;
  float fraction = 1;
  Vector3 normal;
  Vector3 point;
};

// A penetration of a capsule into a collider: move by normal × depth to get out.
struct Penetration {
  Collider* collider = nullptr;
  Vector3 normal;
  float depth = 0;
};

// The physics of the current world (World::Current().System<PhysicsWorld>()).
//
// Each fixed step:
//  1. colliders registered since the last step get their simulation objects (a
//     loaded level's static ones in one batch, so its first step costs the same
//     per collider with any number of them); rigid bodies, triggers and controllers whose transform or shape changed
//     are pushed in. Colliders without a rigid body are static: one follows its transform in the step after the
//     transform (or an ancestor) moved, which the transforms report themselves, so static colliders that stay put cost
//     nothing. Edits of a static collider's shape, trigger flag or layer are
//     looked for 32 colliders a step (a level of 10,000 within 313 steps); call
//     SyncTransforms to have them taken at once;
//  2. dynamics are stepped (skipped while no dynamic body exists) and dynamic bodies'
//     poses and velocities written back to their transforms and Rigidbody fields;
//  3. trigger overlaps are compared with the previous step's: OnTriggerEntered /
//     OnTriggerExited on both objects' components; new contacts that involve a
//     dynamic body: OnCollisionBegan on both. Hooks run after the bookkeeping, on
//     active and enabled components; they may create, destroy or disable anything.
//
// Triggers report every non-trigger collider (static ones included) but not other
// triggers, nor colliders of their own object. Layers set to ignore each other do
// not collide or block the controller; triggers still report them.
class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float fixedDeltaTime) override;

  // Pushes moved and edited static colliders into the simulation now.
  void SyncTransforms();

  void SetGravity(Vector3 gravity);
  Vector3 Gravity() const;
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // The nearest collider along a ray; triggers only when asked.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers);
  // Every collider touching the sphere.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, bool includeTriggers);

  // Internal, for colliders and rigid bodies.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void RigidbodyChanged(const GameObject& object);
  std::size_t ColliderCount() const;

  // Internal, for the character controller: an upright capsule of the given total
  // height against non-trigger colliders that collide with layer, self excluded.
  std::optional<SweepHit> SweepCapsule(Vector3 from, Vector3 to, float radius, float height, const Collider* self,
                                       int layer);
  // A ray against the same colliders as the capsule sweeps.
  std::optional<SweepHit> RaycastSolid(Vector3 from, Vector3 to, const Collider* self, int layer);
  // The overlaps found, valid until the next call (the list is reused so a move allocates nothing).
  const std::vector<Penetration>& CapsulePenetrations(Vector3 center, float radius, float height, const Collider* self,
                                                      int layer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
