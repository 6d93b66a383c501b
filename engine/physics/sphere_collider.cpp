/*
 * Describes the shape as a sphere with the radius exactly as stored; no world scale is applied
 * here.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterSphereCollider() {
  RegisterComponent<SphereCollider>("SphereCollider", {Field("radius", &SphereCollider::radius)}, {}, "Collider");
}

ShapeParams SphereCollider::Params() const { return {.kind = ShapeKind::Sphere, .radius = radius}; }

}  // namespace Engine
