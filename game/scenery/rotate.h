#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

// A constant spinner: turns its object about its own axes.
class Rotate : public Engine::Component {
 public:
  Engine::Vector3 axis{0, 1, 0};
  // Degrees per second per unit of axis.
  float speed = 90;

  void OnUpdate() override;
};
