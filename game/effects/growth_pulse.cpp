#include "game/effects/growth_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

float GrowthPulse::Factor(float u) {
  if (u <= 0 || u >= 1) return 1;
  // A damped spring: one and a half swings, fading to rest at the end.
  const float fade = (1 - u) * (1 - u);
  return 1 + kOvershoot * std::sin(3 * std::numbers::pi_v<float> * u) * fade;
}

void GrowthPulse::Play() {
  // A growth during a pulse starts again from the size at rest, so pulses never add up.
  if (!playing) rest = GetTransform().LocalScale();
  elapsed = 0;
  playing = true;
}

void GrowthPulse::OnUpdate() {
  if (!playing) return;
  elapsed += Engine::Time::DeltaTime();
  const float u = std::min(elapsed / kSeconds, 1.0f);
  if (u >= 1) {
    Settle();
    return;
  }
  GetTransform().SetLocalScale(rest * Factor(u));
}

void GrowthPulse::OnDisabled() {
  if (playing) Settle();
}

void GrowthPulse::Settle() {
  GetTransform().SetLocalScale(rest);
  playing = false;
}
