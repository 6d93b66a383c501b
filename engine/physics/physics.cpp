/*
 * Passes each static call to the PhysicsWorld of whichever world is current at that moment.
 * Nothing is kept between calls, so gravity and ignored layers belong to one world and don't carry
 * over when another becomes current.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace Engine {
namespace {
PhysicsWorld& Current() { return World::Current().System<PhysicsWorld>(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers) {
  return Current().Raycast(origin, direction, maxDistance, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, bool includeTriggers) {
  return Current().OverlapSphere(center, radius, includeTriggers);
}

void Physics::SyncTransforms() { Current().SyncTransforms(); }

Vector3 Physics::Gravity() { return Current().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { Current().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return Current().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace Engine
