#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

// Which sides the last Move touched something on.
enum CollisionFlags : std::uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1u << 0,
  kCollidedAbove = 1u << 1,
  kCollidedBelow = 1u << 2,
};

// An upright capsule moved by code. Move sweeps it against non-trigger
// colliders and slides along what it hits; it climbs ledges up to stepOffset and
// stands on surfaces no steeper than slopeLimit. Triggers see it like any
// collider but never block it. Every collider a Move touches that the previous
// Move did not is reported as a collision begin on both objects.
class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  // The gap kept between the capsule and what it touches.
  float skinWidth = 0.08f;

  // Set by Move: standing on a walkable surface after the move.
  bool isGrounded = false;
  // Set by Move: the displacement of the last move over the frame's delta time.
  Vector3 velocity;

  CollisionFlags Move(Vector3 motion);

  ShapeParams Params() const override;
  ShapePose WorldPose() const override;

 private:
  struct Touch {
    Collider* collider;
    Vector3 point;
  };
  friend struct ControllerMove;

  std::vector<Ref<Collider>> touching;  // what the previous Move touched
  // Buffers of a Move, kept so that moving allocates nothing once they have grown.
  std::vector<Ref<Collider>> touchingNow;
  std::vector<Touch> touches, attemptTouches, began, reportedTouches;
  void ReserveTouchLists();
  bool reporting = false;
};

}  // namespace Engine
