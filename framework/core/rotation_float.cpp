/*
 * Turns an object every frame and, when floating is on, moves it up and down on a cosine around
 * the local position recorded at creation.
 */
#include "framework/core/rotation_float.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterRotationFloat() {
  Engine::RegisterComponent<RotationFloat>(
      "RotationFloat",
      {Engine::Field("isRotate", &RotationFloat::isRotate),
       Engine::Field("rotationAngle", &RotationFloat::rotationAngle),
       Engine::Field("rotationSpeed", &RotationFloat::rotationSpeed), Engine::Field("isFloat", &RotationFloat::isFloat),
       Engine::Field("flooatRadius", &RotationFloat::flooatRadius), Engine::Field("radian", &RotationFloat::radian),
       Engine::Field("perRadian", &RotationFloat::perRadian)});
}

void RotationFloat::OnCreate() { oldPos = GetTransform().LocalPosition(); }

void RotationFloat::OnUpdate() {
  // Scaled by the frame time, so the turn rate does not depend on the frame rate: the defaults
  // give -10 * 5 = -50 degrees per second about y.
  if (isRotate) GetTransform().Rotate(rotationAngle * (rotationSpeed * Engine::Time::DeltaTime()));
  if (isFloat) {
    radian += perRadian;
    // Computed from oldPos rather than the current position, so the offset never accumulates; it
    // stays within flooatRadius of oldPos.y. Any other change to the local position is overwritten
    // while isFloat is set.
    GetTransform().SetLocalPosition({oldPos.x, oldPos.y + std::cos(radian) * flooatRadius, oldPos.z});
  }
}

}  // namespace ZembraFramework
