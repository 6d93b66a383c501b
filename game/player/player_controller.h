#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"
#include "game/player/joystick.h"

// Runs the eater on the ground in the joystick's direction, faster as it grows.
class PlayerController : public Engine::Component {
 public:
  Engine::Ref<Joystick> joystick;
  Engine::Ref<Engine::CharacterController> controller;
  // World units per second at scale 1.
  float speed = 6;
  // Downward acceleration, units per second squared.
  float gravity = 20;
  // Current velocity, units per second.
  Engine::Vector3 moveDirection;
  // The eater's local scale on x, refreshed every frame.
  float scaleFactor = 1;

  void OnUpdate() override;
};
