/*
 * Moves a character controller by the joystick and gravity. On the ground the velocity is rebuilt
 * from the stick each frame; in the air it is kept, so the eater carries on in its last direction
 * while its fall speed grows.
 */
#include "game/player/player_controller.h"

#include <limits>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/scene/field_codec.h"

namespace {
constexpr float kMovingSquared = 1e-10f;

Engine::Quaternion FacingOf(Engine::Vector3 direction) {
  // A direction of practically no length cannot define a rotation, so the identity stands in.
  if (direction.Magnitude() < std::numeric_limits<float>::min()) return Engine::Quaternion::Identity();
  return Engine::Quaternion::LookRotation(direction).Normalized();
}
}  // namespace

void RegisterPlayerController() {
  Engine::RegisterComponent<PlayerController>(
      "PlayerController",
      {Engine::Field("joystick", &PlayerController::joystick),
       Engine::Field("controller", &PlayerController::controller), Engine::Field("speed", &PlayerController::speed),
       Engine::Field("gravity", &PlayerController::gravity)});
}

void PlayerController::OnUpdate() {
  if (!controller) return;
  Engine::Transform& transform = GetTransform();
  scaleFactor = transform.LocalScale().x;
  const float dt = Engine::Time::DeltaTime();
  if (controller->isGrounded) {
    const Engine::Vector2 steer = joystick ? joystick->direction : Engine::Vector2{};
    // The zero also drops any fall speed left from the air.
    moveDirection = {steer.x, 0, steer.y};
    // An idle stick skips the turn, so the eater keeps its last facing.
    if (moveDirection.SqrMagnitude() >= kMovingSquared) transform.SetRotation(FacingOf(moveDirection));
    // At scale 2 and speed 6, full steering gives 12 units per second.
    moveDirection = moveDirection * (scaleFactor * speed);
  }
  // This applies on the ground too: gravity 20 and a 0.02 s frame give a downward speed of 0.4.
  moveDirection.y -= gravity * dt;
  controller->Move(moveDirection * dt);
}
