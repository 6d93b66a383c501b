/*
 * Registers BoxCollider with its size field and describes it to the physics code as a box.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterBoxCollider() {
  RegisterComponent<BoxCollider>("BoxCollider", {Field("size", &BoxCollider::size)}, {}, "Collider");
}

ShapeParams BoxCollider::Params() const { return {.kind = ShapeKind::Box, .size = size}; }

}  // namespace Engine
