#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Follows the eater from behind and above, backing away as it grows.
class CameraFollow : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> player;
  float distance = 4;
  float height = 3;
  // Fraction of the remaining way covered per second.
  float smoothSpeed = 5;

  void OnUpdate() override;
};
