/*
 * Registers CapsuleCollider and passes its fields on as capsule parameters. Height includes both
 * caps, so the defaults leave a straight middle of 2 - 2 * 0.5 = 1.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterCapsuleCollider() {
  RegisterComponent<CapsuleCollider>(
      "CapsuleCollider",
      {Field("radius", &CapsuleCollider::radius), Field("height", &CapsuleCollider::height),
       Field("direction", &CapsuleCollider::direction)},
      {}, "Collider");
}

ShapeParams CapsuleCollider::Params() const {
  return {.kind = ShapeKind::Capsule, .radius = radius, .height = height, .direction = direction};
}

}  // namespace Engine
