#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/physics/collider_shape.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider takes part in physics while it is active
// and enabled; its shape scales with the object's world scale.
//
// A trigger never blocks anything: it reports OnTriggerEntered / OnTriggerExited
// on the components of both objects when a non-trigger collider starts or stops
// overlapping it. A collider that is disabled or destroyed leaves every overlap
// silently: no exit is reported for it.
class Collider : public Component {
 public:
  // Offset of the shape in the object's local space.
  Vector3 center;
  // The rigid body on the same object that moves this collider, kept by the physics world.
  Ref<Rigidbody> attachedRigidbody;

  // The world-aligned box around the collider as its object stands now.
  Engine::Bounds Bounds() const;

  // The shape in its own units; the physics world compares it each step.
  virtual ShapeParams Params() const = 0;
  // The shape's world centre, orientation and the object's world scale.
  virtual ShapePose WorldPose() const;

  void OnEnabled() override;
  void OnDisabled() override;
  ~Collider() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* registeredIn = nullptr;
  std::uint32_t proxyIndex = 0;

 public:
  // Last, so that it shares a cache line with the shape's fields of each kind of
  // collider, which follow: the physics world reads them together looking for edits.
  bool isTrigger = false;
};

}  // namespace Engine
