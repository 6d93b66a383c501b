/*
 * Checks how PairTracker turns the list of touching pairs of each step into pairs that entered and
 * pairs that exited since the step before. Repeated reports and a changed order must not matter.
 */
#include "engine/physics/pair_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ColliderPair;
using Engine::PairTracker;

ColliderPair Pair(std::uint64_t first, std::uint64_t second) {
  ColliderPair p;
  p.first = first;
  p.second = second;
  return p;
}

TEST(PairTrackerTest, APairReportedTwiceInAStepEntersAndExitsOnce) {
  PairTracker tracker;
  std::vector<ColliderPair> step = {Pair(1, 2), Pair(3, 4), Pair(1, 2), Pair(3, 4), Pair(1, 2)};
  const auto& entered = tracker.Update(step);
  ASSERT_EQ(entered.entered.size(), 2u);
  EXPECT_EQ(entered.entered[0].first, 1u);
  EXPECT_EQ(entered.entered[1].first, 3u);
  EXPECT_EQ(tracker.Count(), 2u);

  step = {Pair(3, 4), Pair(1, 2), Pair(3, 4)};
  const auto& steady = tracker.Update(step);
  EXPECT_TRUE(steady.entered.empty());
  EXPECT_TRUE(steady.exited.empty());

  // Pair (1, 2) is no longer reported and so exits, once, although it had been listed several
  // times before.
  step = {Pair(3, 4), Pair(3, 4)};
  const auto& left = tracker.Update(step);
  ASSERT_EQ(left.exited.size(), 1u);
  EXPECT_EQ(left.exited[0].second, 2u);
  EXPECT_TRUE(left.entered.empty());
}

TEST(PairTrackerTest, AForgottenColliderLeavesWithoutAnExit) {
  PairTracker tracker;
  std::vector<ColliderPair> step = {Pair(1, 2), Pair(2, 3)};
  tracker.Update(step);
  // Collider 2 is in both pairs, so forgetting it drops both, and the empty step that follows has
  // nothing left to exit.
  tracker.Forget(2);
  EXPECT_EQ(tracker.Count(), 0u);
  step = {};
  EXPECT_TRUE(tracker.Update(step).exited.empty());
}

}  // namespace
