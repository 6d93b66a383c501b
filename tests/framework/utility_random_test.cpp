/*
 * Checks the random helpers for ranges, weights, probabilities, shuffling and repeatability. The
 * draws come from one shared, seeded source, so what a test sees depends on the seed and on each
 * draw made since. Tests that count outcomes set a seed first, which makes their statistical
 * bounds repeatable rather than flaky.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "framework/utility/random.h"

namespace ZembraFramework::Utility {
namespace {

// Large enough that the bounds on the counts below lie far from the expected values.
constexpr int draws = 2000;

// Mixes integer and fractional draws, so both kinds must follow the seed. It advances the shared
// source, so a second call without reseeding continues the series.
std::vector<int> Sequence() {
  std::vector<int> values;
  for (int i = 0; i < 8; ++i) values.push_back(Random::GetRandom(1000));
  values.push_back(static_cast<int>(Random::GetRandomDouble() * 1e6));
  return values;
}

TEST(UtilityRandom, TheSameSeedRepeatsTheDraws) {
  Random::SetSeed(7);
  const auto first = Sequence();
  Random::SetSeed(7);
  EXPECT_EQ(Sequence(), first);
  Random::SetSeed(8);
  EXPECT_NE(Sequence(), first);
}

TEST(UtilityRandom, DrawsStayInTheirRanges) {
  Random::SetSeed(1);
  for (int i = 0; i < draws; ++i) {
    const int any = Random::GetRandom();
    // The upper bound is exclusive, as in the ranged forms below.
    EXPECT_TRUE(any >= 0 && any < INT32_MAX);
    const int below = Random::GetRandom(3);
    EXPECT_TRUE(below >= 0 && below < 3);
    const int between = Random::GetRandom(-2, 2);
    EXPECT_TRUE(between >= -2 && between < 2);
    const double fraction = Random::GetRandomDouble();
    EXPECT_TRUE(fraction >= 0.0 && fraction < 1.0);
  }
  // An empty range yields its lower bound instead of throwing; only a negative or reversed range
  // is an error.
  EXPECT_EQ(Random::GetRandom(0), 0);
  EXPECT_EQ(Random::GetRandom(5, 5), 5);
  EXPECT_THROW(Random::GetRandom(-1), std::out_of_range);
  EXPECT_THROW(Random::GetRandom(3, 2), std::out_of_range);
}

TEST(UtilityRandom, WeightedDrawsNeverPickAZeroWeight) {
  Random::SetSeed(2);
  std::array<int, 3> picked{};
  for (int i = 0; i < draws; ++i) {
    // With -1 the total comes from the weights themselves, here 10, so each draw must land on an
    // entry.
    const int index = Random::GetWeight({0, 5, 5}, -1);
    // Stops the test on a miss, because -1 would index outside the array below.
    ASSERT_TRUE(index == 1 || index == 2) << index;
    ++picked[static_cast<std::size_t>(index)];
  }
  // About 1000 picks are expected for each of the two equal weights; a third of the draws is a
  // loose lower bound.
  EXPECT_GT(picked[1], draws / 3);
  EXPECT_GT(picked[2], draws / 3);
}

TEST(UtilityRandom, AWeightSumAboveTheTotalMissesWithAWarning) {
  Random::SetSeed(3);
  Engine::LogCapture capture;
  int misses = 0;
  // The weights cover 10 of the stated 20, so about half of the draws should miss: roughly 1000,
  // with 800 to 1200 allowed.
  for (int i = 0; i < draws; ++i) misses += Random::GetWeight({0, 5, 5}, 20) == -1 ? 1 : 0;
  EXPECT_GT(misses, draws * 2 / 5);
  EXPECT_LT(misses, draws * 3 / 5);
  // One warning for each miss and none for a hit.
  EXPECT_EQ(capture.Count("ZB.There was an error calculating the weight"), static_cast<std::size_t>(misses));
}

TEST(UtilityRandom, WeightsThatCoverNothingMiss) {
  struct Case {
    const char* name;
    std::vector<int> weights;
    int sum;
  };
  // Only -1 asks for the computed total; another negative sum is a miss. Two weights of INT32_MAX
  // add up past the range of int and must also end as a miss, not wrap around.
  const Case cases[] = {
      {"no weights", {}, -1},
      {"all zero", {0, 0}, -1},
      {"negative sum", {1, 2}, -5},
      {"total beyond int", {INT32_MAX, INT32_MAX}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::LogCapture capture;
    EXPECT_EQ(Random::GetWeight(c.weights, c.sum), -1);
    EXPECT_TRUE(capture.Contains("ZB.There was an error calculating the weight"));
  }
}

TEST(UtilityRandom, ProbabilityEndsNeverAndAlwaysPass) {
  Random::SetSeed(4);
  Engine::Random::SetSeed(4);
  int halfInt = 0;
  int halfFloat = 0;
  // The literals select the overload: 50 is the integer form and 50.f the float form. At 0 nothing
  // passes, and from 100 upward everything does.
  for (int i = 0; i < draws; ++i) {
    EXPECT_FALSE(Random::PassedProbability(0));
    EXPECT_TRUE(Random::PassedProbability(100));
    EXPECT_FALSE(Random::PassedProbability(0.f));
    EXPECT_TRUE(Random::PassedProbability(100.5f));
    halfInt += Random::PassedProbability(50) ? 1 : 0;
    halfFloat += Random::PassedProbability(50.f) ? 1 : 0;
  }
  EXPECT_GT(halfInt, draws * 2 / 5);
  EXPECT_LT(halfInt, draws * 3 / 5);
  EXPECT_GT(halfFloat, draws * 2 / 5);
  EXPECT_LT(halfFloat, draws * 3 / 5);
}

TEST(UtilityRandom, FrameworkAndEngineDrawFromOneSeededSource) {
  // Interleaved draws of both layers: one seed, through either layer, repeats them all.
  auto draws = [] {
    // Holds doubles so that the pass flags, stored as 0 or 1, and the integers fit in one list.
    std::vector<double> out;
    for (int i = 0; i < 16; ++i) {
      out.push_back(Random::PassedProbability(50.f));
      out.push_back(Engine::Random::Range(0, 1000));
      out.push_back(Random::GetRandom(0, 1000));
    }
    return out;
  };
  Random::SetSeed(11);
  const std::vector<double> first = draws();
  // Seeded through the other layer this time. With separate sources, the framework's draws would
  // carry on instead of repeating.
  Engine::Random::SetSeed(11);
  EXPECT_EQ(draws(), first);
}

TEST(UtilityRandom, DisorderListShufflesInPlaceKeepingEveryItem) {
  Random::SetSeed(5);
  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[static_cast<std::size_t>(i)] = i;
  const std::vector<int> original = list;
  Random::DisorderList(list);
  // A shuffle may return the original order by chance; the fixed seed keeps this check from
  // failing now and then.
  EXPECT_NE(list, original);
  EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));

  // The elements of vector<bool> are reached through proxy objects, not bool references, so the
  // swap has to cope with those.
  std::vector<bool> flags{true, false, false, false};
  Random::DisorderList(flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  std::vector<std::string> empty;
  Random::DisorderList(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(UtilityRandom, GetRadomsGivesDistinctIndexesOrWarns) {
  Random::SetSeed(6);
  const std::array<const char*, 5> items{"a", "b", "c", "d", "e"};
  Engine::LogCapture capture;
  for (int round = 0; round < 50; ++round) {
    // The results are positions in the list, not the items themselves.
    const std::vector<int> four = Random::GetRadoms(items, 4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(std::set<int>(four.begin(), four.end()).size(), 4u);
    EXPECT_TRUE(std::all_of(four.begin(), four.end(), [](int i) { return i >= 0 && i <= 4; }));
  }
  EXPECT_TRUE(Random::GetRadoms(items, 0).empty());
  EXPECT_TRUE(capture.Lines().empty());

  // The count must stay below the length: asking for all 5 of 5 is refused just like 6, with an
  // empty result and a warning.
  EXPECT_TRUE(Random::GetRadoms(items, 5).empty());
  EXPECT_TRUE(Random::GetRadoms(items, 6).empty());
  EXPECT_EQ(capture.Count("ZB.get error count > list.Length"), 2u);
}

}  // namespace
}  // namespace ZembraFramework::Utility
