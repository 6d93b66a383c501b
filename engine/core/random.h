#pragma once
#include <cstdint>

namespace Engine {

// The engine's own seeded random source. Seeded from the clock at start;
// SetSeed makes a run repeatable (the runner's --seed).
class Random {
 public:
  static void SetSeed(std::uint32_t seed);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max); min when max <= min.
  static int Range(int min, int max);
};

}  // namespace Engine
