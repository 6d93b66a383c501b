#pragma once
#include <cstdint>

namespace Engine {

// Draws from the current world's random source (RandomSource), which the
// world seeds from its settings or the clock; SetSeed reseeds it.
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
