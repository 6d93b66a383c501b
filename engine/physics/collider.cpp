#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterCollider() {
  RegisterComponent<Collider>("Collider",
                              {Field("isTrigger", &Collider::isTrigger), Field("center", &Collider::center)});
}

// The pose once: it walks the transform chain, and a swallow asks for two colliders' bounds.
Engine::Bounds Collider::Bounds() const {
  const ShapePose pose = WorldPose();
  return ShapeBounds(ScaleShape(Params(), pose.scale), pose);
}

ShapePose Collider::WorldPose() const {
  const Transform& t = GetTransform();
  ShapePose pose;
  pose.rotation = t.Rotation();
  pose.scale = t.LossyScale();
  // center is scaled first, then turned: (1, 0, 0) at scale 2 sits two units along the turned x
  // axis.
  pose.position = t.Position() + pose.rotation * Vector3::Scale(center, pose.scale);
  return pose;
}

void Collider::OnEnabled() { GetWorld().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisabled() {
  if (registeredIn) registeredIn->Unregister(*this);
}

// Worlds torn down without hooks still must not keep a pointer to this.
Collider::~Collider() {
  if (registeredIn) registeredIn->Unregister(*this);
}

}  // namespace Engine
