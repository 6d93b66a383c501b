#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;

// Queries and settings of the current world's physics. Queries see colliders as
// they stood at the last fixed step, plus colliders enabled since.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           bool hitTriggers = false);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, bool includeTriggers = true);

  // Pushes static colliders moved by code into the simulation now, instead of
  // within the next 16 steps.
  static void SyncTransforms();

  // (0, -9.81, 0) unless set.
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);

  // Layers 0..31.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace Engine
