/*
 * Wraps a 64-bit Mersenne Twister and picks which instance serves a draw: the world's own, or a
 * function-local static when no world exists.
 */
#include "engine/core/random_source.h"

#include <chrono>

#include "engine/core/world.h"

namespace Engine {

RandomSource::RandomSource()
    : generator(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

RandomSource& RandomSource::Current() {
  if (World::Exists()) return World::Current().Random();
  static RandomSource outsideAnyWorld;
  return outsideAnyWorld;
}

int RandomSource::IntBelow(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both bounds, hence max - 1: (0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> draw(min, max - 1);
  return draw(generator);
}

float RandomSource::UnitFloatInclusive() {
  // Inclusive of 1: draw over 2^24 + 1 steps.
  constexpr std::uint32_t steps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> draw(0, steps);
  // A float holds every integer up to 2^24 exactly, so drawing 0 gives 0 and drawing 2^24 gives
  // exactly 1.
  return static_cast<float>(draw(generator)) / static_cast<float>(steps);
}

}  // namespace Engine
