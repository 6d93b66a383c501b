#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_hooks.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;

enum class Phase { Up, Side, Down };

}  // namespace

// One Move in progress: the capsule's centre and what it touched.
struct ControllerMove {
  using Touch = CharacterController::Touch;

  PhysicsWorld& physics;
  const Collider* self;
  int layer;
  float radius, height, skin, walkable;
  Vector3 position;
  std::uint32_t flags = kCollidedNone;
  bool landed = false;   // a downward sweep ended on walkable ground
  float ledgeLimit = 0;  // ledge edges above this height are not ground
  std::vector<Touch>* touches = nullptr;

  void Record(const SweepHit& hit, Phase phase) {
    touches->push_back({hit.collider, hit.point});
    if (hit.normal.y >= walkable)
      flags |= kCollidedBelow;
    else if (phase == Phase::Up || hit.normal.y < -0.5f)
      flags |= kCollidedAbove;
    else
      flags |= kCollidedSides;
  }

  // Sweeps along motion, stopping skin short of what it meets, then slides along it.
  // Returns the displacement.
  Vector3 Slide(Vector3 motion, Phase phase) {
    const Vector3 start = position;
    const Vector3 intended = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = motion.Magnitude();
      if (length < kTiny) break;
      const Vector3 dir = motion / length;
      // The sweep reaches skin further, so a surface within the skin counts as touched.
      const std::optional<SweepHit> hit =
          physics.SweepCapsule(position, position + dir * (length + skin), radius, height, self, layer);
      if (!hit) {
        position += motion;
        break;
      }
      const float travel = std::clamp(hit->fraction * (length + skin) - skin, 0.0f, length);
      position += dir * travel;
      Record(*hit, phase);
      const bool ground = phase == Phase::Down && (hit->normal.y >= walkable || OnLedgeTop(*hit));
      if (ground) {
        landed = true;
        flags |= kCollidedBelow;
      }
      const float left = length - travel;
      if (left < kTiny) break;
      Vector3 normal = hit->normal;
      // Standing on walkable ground ends a fall: no sliding down slopes.
      if (ground) break;
      // Too steep to climb: treat it as an upright wall.
      if (phase == Phase::Side && normal.y < walkable) {
        normal = Vector3(normal.x, 0, normal.z).Normalized();
        if (normal == Vector3::Zero()) break;
      }
      Vector3 rest = dir * left;
      rest -= normal * Vector3::Dot(rest, normal);
      // Never bounce back against the intended direction.
      if (Vector3::Dot(rest, intended) <= 0) break;
      motion = rest;
    }
    return position - start;
  }

  // A rounded bottom meets a ledge's edge at a slant; the ledge is ground when the
  // surface just beyond the edge is walkable.
  bool OnLedgeTop(const SweepHit& hit) const {
    if (hit.normal.y <= 0 || hit.point.y > ledgeLimit) return false;
    const Vector3 inward = Vector3(hit.point.x - position.x, 0, hit.point.z - position.z).Normalized();
    const Vector3 from = hit.point + inward * 0.02f + Vector3::Up() * 0.05f;
    const std::optional<SweepHit> below = physics.RaycastSolid(from, from - Vector3::Up() * 0.1f, self, layer);
    return below && below->normal.y >= walkable;
  }

  // Pushes the capsule out of whatever it overlaps (something moved into it).
  void Depenetrate() {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      const std::vector<Penetration>& found = physics.CapsulePenetrations(position, radius, height, self, layer);
      if (found.empty()) return;
      Vector3 push;
      for (const Penetration& p : found)
        if (Vector3::Dot(push, p.normal) < p.depth) push += p.normal * (p.depth - Vector3::Dot(push, p.normal));
      position += push;
    }
  }
};

void RegisterCharacterController() {
  RegisterComponent<CharacterController>(
      "CharacterController",
      {Field("radius", &CharacterController::radius), Field("height", &CharacterController::height),
       Field("slopeLimit", &CharacterController::slopeLimit), Field("stepOffset", &CharacterController::stepOffset),
       Field("skinWidth", &CharacterController::skinWidth)},
      {}, "Collider");
}

ShapeParams CharacterController::Params() const {
  return {.kind = ShapeKind::Capsule, .radius = radius, .height = height, .direction = 1};
}

// Always upright, whatever the object's rotation.
ShapePose CharacterController::WorldPose() const {
  ShapePose pose = Collider::WorldPose();
  pose.rotation = Quaternion::Identity();
  return pose;
}

// A move records at most one touch per slide step, three slides in a step-up attempt: lists
// at that size from the first move keep a growing eater's later moves from allocating.
void CharacterController::ReserveTouchLists() {
  constexpr size_t kMostTouches = 3 * kSlideIterations;
  if (touches.capacity() >= kMostTouches) return;
  for (std::vector<Touch>* list : {&touches, &attemptTouches, &began, &reportedTouches}) list->reserve(kMostTouches);
  touching.reserve(kMostTouches);
  touchingNow.reserve(kMostTouches);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!IsActiveAndEnabled()) return kCollidedNone;
  const ShapePose pose = WorldPose();
  const ScaledShape shape = ScaleShape(Params(), pose.scale);
  Transform& t = GetTransform();
  const Vector3 offset = pose.position - t.Position();
  const float walkable = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * std::numbers::pi_v<float> / 180.0f) - 1e-4f;
  ControllerMove mover{GetWorld().System<PhysicsWorld>(),
                       this,
                       GetGameObject().Layer(),
                       shape.radius,
                       shape.height,
                       std::max(skinWidth, 0.0f),
                       walkable,
                       pose.position};
  ReserveTouchLists();
  touches.clear();
  mover.touches = &touches;
  const Vector3 start = mover.position;
  mover.ledgeLimit = start.y - shape.height * 0.5f + std::max(stepOffset, 0.0f) + mover.skin;

  mover.Depenetrate();
  const Vector3 horizontal(motion.x, 0, motion.z);
  bool stepped = false;
  // Walking on the ground: climb stepOffset first, move, then come down again, so
  // ledges up to that height are walked onto. Kept only if it ends on walkable
  // ground, so steep slopes can't be climbed step by step.
  if (isGrounded && stepOffset > 0 && motion.y <= 0 && horizontal.SqrMagnitude() > kTiny * kTiny) {
    ControllerMove attempt = mover;
    attemptTouches = touches;
    attempt.touches = &attemptTouches;
    const float climbed = attempt.Slide({0, stepOffset, 0}, Phase::Up).y;
    attempt.Slide(horizontal, Phase::Side);
    attempt.Slide({0, motion.y - climbed, 0}, Phase::Down);
    if (attempt.landed) {
      mover.position = attempt.position;
      mover.flags = attempt.flags;
      touches.swap(attemptTouches);
      mover.landed = true;
      stepped = true;
    }
  }
  if (!stepped) {
    mover.Slide(horizontal, Phase::Side);
    mover.Slide({0, motion.y, 0}, motion.y < 0 ? Phase::Down : Phase::Up);
  }

  t.SetPosition(mover.position - offset);
  isGrounded = (mover.flags & kCollidedBelow) != 0;
  const float dt = Time::DeltaTime();
  velocity = dt > 0 ? (mover.position - start) / dt : Vector3::Zero();

  // Report what this move touched and the previous one did not.
  touchingNow.clear();
  began.clear();
  for (const Touch& touch : touches) {
    const Ref<Collider> ref(touch.collider);
    if (std::find(touchingNow.begin(), touchingNow.end(), ref) != touchingNow.end()) continue;
    touchingNow.push_back(ref);
    if (std::find(touching.begin(), touching.end(), ref) == touching.end()) began.push_back(touch);
  }
  touching.swap(touchingNow);
  if (began.empty()) return static_cast<CollisionFlags>(mover.flags);
  const Ref<Collider> selfRef(this);
  // A hook may move this controller again, which refills the buffers: the outermost report
  // walks a kept list, a nested one a copy.
  std::vector<Touch> nestedCopy;
  const bool outermost = !reporting;
  const std::vector<Touch>& reported = outermost ? (reportedTouches = began) : (nestedCopy = began);
  reporting = true;
  for (const Touch& touch : reported) {
    const Ref<Collider> otherRef(touch.collider);
    Collider* other = otherRef.Get();
    if (!other || !selfRef) continue;
    Rigidbody* otherBody = other->attachedRigidbody.Get();
    const Vector3 otherVelocity = otherBody ? otherBody->velocity : Vector3::Zero();
    const Collision mine{other, &other->GetGameObject(), otherBody, otherVelocity - velocity, touch.point};
    SendToComponents(GetGameObject(), [&](Component& c) { c.OnCollisionBegan(mine); });
    if (!otherRef || !selfRef) continue;
    const Collision theirs{this, &GetGameObject(), nullptr, velocity - otherVelocity, touch.point};
    SendToComponents(other->GetGameObject(), [&](Component& c) { c.OnCollisionBegan(theirs); });
  }
  if (outermost) reporting = false;
  return static_cast<CollisionFlags>(mover.flags);
}

}  // namespace Engine
