#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The seeded generator behind every random draw of a run: the world owns one,
// so a seed repeats a run and a new world does not continue the last one's
// sequence. Main thread only: it is not locked.
class RandomSource {
 public:
  // Seeded from the clock.
  RandomSource();
  explicit RandomSource(std::uint64_t seed) : generator(seed) {}

  // The current world's source; outside any world (tools, pure utilities), one of the process.
  static RandomSource& Current();

  void Seed(std::uint64_t seed) { generator.seed(seed); }
  // Uniform in [min, max); min when max <= min.
  int IntBelow(int min, int max);
  // Uniform in [0, 1), with 53 bits of resolution.
  double UnitDouble() { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }
  // Uniform in [0, 1], both ends included.
  float UnitFloatInclusive();

 private:
  std::mt19937_64 generator;
};

}  // namespace Engine
