#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

void Random::SetSeed(std::uint32_t seed) { Generator().seed(seed); }

float Random::Value() {
  // Inclusive of 1: draw over 2^24 + 1 steps.
  constexpr std::uint32_t steps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> dist(0, steps);
  return static_cast<float>(dist(Generator())) / static_cast<float>(steps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Generator());
}

}  // namespace Engine
