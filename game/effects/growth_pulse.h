#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

// The eater's growth felt in its shape: the object this sits on (the eater's
// drawn body, which holds no collider) swells past its size and springs back.
// Looks only: the body's scale returns exactly to what it was, and the eater's
// own scale, which sizes its colliders, is never touched.
class GrowthPulse : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kOvershoot = 0.25f;

  void Play();
  void OnUpdate() override;
  void OnDisabled() override;

  // The body's scale factor `u` (0..1) through the pulse: up past 1, a small
  // dip under it, back to exactly 1.
  static float Factor(float u);

 private:
  void Settle();

  Engine::Vector3 rest;
  float elapsed = 0;
  bool playing = false;
};
