/*
 * Maps a tween's linear progress to eased progress, one formula per curve, with no state kept
 * between calls.
 */
#include "engine/anim/ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float kBack = 1.70158f;
constexpr int kFlashLegs = 3;
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5; for example, 0.75 gives 1 - 2 * 0.0625 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, already past the end.
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::Flash: {
      if (t >= 1) return 1;
      const float legs = t * kFlashLegs;
      const int leg = static_cast<int>(legs);
      const float within = legs - static_cast<float>(leg);
      // Odd legs run backwards: t = 0.6 gives legs 1.8, leg 1, within 0.8, so 0.2.
      return leg % 2 == 0 ? within : 1 - within;
    }
  }
  return t;
}

}  // namespace Engine
