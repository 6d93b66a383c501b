#pragma once
#include <cstddef>
#include <iterator>
#include <ranges>
#include <vector>

namespace ZembraFramework::Utility {

// Draws from the engine's random source of the current world (seeded from the
// clock unless the world was given a seed), so one seed repeats every draw of a run.
// Main thread only: the generator is not locked.
class Random {
 public:
  Random() = delete;

  // Reseeds the shared generator with `seed`; the draws after it repeat.
  static void SetSeed(int seed);

  // In [0, 2^31 - 1).
  static int GetRandom();
  // In [0, maxValue); 0 when maxValue is 0. Throws std::out_of_range for a negative maxValue.
  static int GetRandom(int maxValue);
  // In [minValue, maxValue); minValue when they are equal. Throws std::out_of_range when minValue > maxValue.
  static int GetRandom(int minValue, int maxValue);
  // In [0, 1).
  static double GetRandomDouble();

  // A weighted index draw over `weights`; `sum` of -1 means their total. A draw that no
  // weight covers (a `sum` above the total) warns on the game channel and gives -1.
  static int GetWeight(const std::vector<int>& weights, int sum);

  // A percentage: 0 never passes, 100 always does.
  static bool PassedProbability(int probability);
  // Draws from the engine's random source uniformly in [0, 100], both ends included.
  static bool PassedProbability(float probability);

  // Shuffles in place: n times, swaps the items at two drawn positions.
  template <std::ranges::random_access_range List>
  requires std::ranges::sized_range<List>
  static void DisorderList(List&& list) {
    const int n = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    for (int pass = 0; pass < n; ++pass) {
      const int a = GetRandom(0, n);
      const int b = GetRandom(0, n);
      std::ranges::iter_swap(first + a, first + b);
    }
  }

  // `count` distinct random indexes into `list`, in the order drawn. When `count` is at
  // least the list's length, warns on the game channel and gives an empty list.
  template <std::ranges::sized_range List>
  static std::vector<int> GetRadoms(const List& list, int count) {
    return DistinctIndexes(std::ranges::size(list), count);
  }

 private:
  static std::vector<int> DistinctIndexes(std::size_t length, int count);
};

}  // namespace ZembraFramework::Utility
