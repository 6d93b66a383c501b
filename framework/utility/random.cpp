/*
 * Draws numbers, weighted indexes, percentage checks and distinct indexes. The integer draws meet
 * in the two-bound GetRandom, which checks the range and asks the current random source, so each
 * draw moves the shared sequence on and reordering calls changes the results for a given seed.
 */
#include "framework/utility/random.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "engine/core/random_source.h"
#include "framework/utility/debug.h"

namespace ZembraFramework::Utility {

void Random::SetSeed(int seed) {
  // Widening through the signed type first gives a negative seed a fixed value: -1 becomes 2^64 -
  // 1.
  Engine::RandomSource::Current().Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

int Random::GetRandom() { return GetRandom(0, std::numeric_limits<int>::max()); }

int Random::GetRandom(int maxValue) {
  if (maxValue < 0) throw std::out_of_range("GetRandom: maxValue " + std::to_string(maxValue) + " is negative");
  return GetRandom(0, maxValue);
}

int Random::GetRandom(int minValue, int maxValue) {
  if (minValue > maxValue) {
    throw std::out_of_range("GetRandom: minValue " + std::to_string(minValue) + " is above maxValue " +
                            std::to_string(maxValue));
  }
  return Engine::RandomSource::Current().IntBelow(minValue, maxValue);
}

double Random::GetRandomDouble() { return Engine::RandomSource::Current().UnitDouble(); }

int Random::GetWeight(const std::vector<int>& weights, int sum) {
  // 64 bits keep the sum of many int weights from overflowing before the range test below.
  std::int64_t limit = sum;
  if (sum == -1) {
    limit = 0;
    for (int weight : weights) limit += weight;
  }
  // A draw needs a range [0, limit) that fits the generator; otherwise no index can be chosen.
  if (limit >= 0 && limit <= std::numeric_limits<int>::max()) {
    const std::int64_t r = GetRandom(0, static_cast<int>(limit));
    std::int64_t low = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const std::int64_t high = low + weights[i];
      // Weights {2, 0, 3} cover [0, 2), nothing and [2, 5): a draw of 1 gives index 0, a draw of 4
      // gives index 2, and a zero weight is never chosen.
      if (low <= r && r < high) return static_cast<int>(i);
      low = high;
    }
  }
  Debug::LogWarning("There was an error calculating the weight");
  return -1;
}

// The draw is 0 to 99, so 30 passes for the thirty values 0 to 29.
bool Random::PassedProbability(int probability) { return GetRandom(0, 100) < probability; }

bool Random::PassedProbability(float probability) { return Engine::Random::Range(0.f, 100.f) < probability; }

std::vector<int> Random::DistinctIndexes(std::size_t length, int count) {
  // The sign test must precede the cast, which would turn a negative count into a huge one. A
  // negative count draws nothing and gives an empty list without a warning.
  if (count >= 0 && static_cast<std::size_t>(count) >= length) {
    Debug::LogWarning("get error count > list.Length");
    return {};
  }
  std::vector<int> candidates;
  candidates.reserve(length);
  for (std::size_t i = 0; i < length; ++i) candidates.push_back(static_cast<int>(i));
  std::vector<int> picked;
  for (int i = 0; i < count; ++i) {
    const int at = GetRandom(0, static_cast<int>(candidates.size()));
    picked.push_back(candidates[static_cast<std::size_t>(at)]);
    // Removing the drawn entry keeps the picks distinct: from 0, 1, 2, 3, drawing position 1 twice
    // gives 1, then 2.
    candidates.erase(candidates.begin() + at);
  }
  return picked;
}

}  // namespace ZembraFramework::Utility
