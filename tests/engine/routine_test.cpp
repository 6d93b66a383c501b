/*
 * Pins down when a coroutine started on a component runs, waits, stops and fails. StartRoutine
 * runs it up to its first wait at once, and Step then moves the world on frame by frame. Routines
 * write to vectors and counters passed by reference, which outlive the steps that use them.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace Engine {
namespace {

class Owner : public Component {};

class Routines : public Testing::TestWorld {
 protected:
  Owner* MakeOwner() { return world->CreateObject("owner")->AddComponent<Owner>(); }
  std::vector<std::string> steps;
};

Routine Steps(std::vector<std::string>& out) {
  out.push_back("first");
  co_await NextFrame{};
  out.push_back("next frame");
  co_await Seconds{1.0f};
  out.push_back("after a second");
}

TEST_F(Routines, FirstStepAtOnceThenNextFrameThenSecondsOfScaledTime) {
  Owner* owner = MakeOwner();
  owner->StartRoutine(Steps(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
  Step();
  EXPECT_EQ(steps.size(), 2u);
  Time::SetTimeScale(0);
  Step(120);
  EXPECT_EQ(steps.size(), 2u) << "frozen while the time scale is 0";
  Time::SetTimeScale(1);
  // The one-second wait takes 60 running frames: 59 are not enough and the next one ends it. The
  // 120 frozen frames count for nothing.
  Step(59);
  EXPECT_EQ(steps.size(), 2u);
  Step();
  EXPECT_EQ(steps.back(), "after a second");
}

Routine Inner(std::vector<std::string>& out) {
  out.push_back("inner start");
  co_await NextFrame{};
  out.push_back("inner end");
}

Routine Outer(std::vector<std::string>& out) {
  out.push_back("outer start");
  // Inner starts within the same pass, and when it ends Outer goes on in that frame, with no extra
  // frame in between.
  co_await Inner(out);
  out.push_back("outer end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndInsideTheCaller) {
  MakeOwner()->StartRoutine(Outer(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Routine Forever(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

TEST_F(Routines, StopByHandleAndWithTheOwner) {
  Owner* a = MakeOwner();
  Owner* b = MakeOwner();
  int countA = 0, countB = 0;
  RoutineHandle handle = a->StartRoutine(Forever(countA));
  b->StartRoutine(Forever(countB));
  Step(2);
  // One count at the start and one for each of the two steps.
  EXPECT_EQ(countA, 3);
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  world->Destroy(&b->GetGameObject());
  Step(3);
  EXPECT_EQ(countA, 3);
  EXPECT_EQ(countB, 4) << "the destroying frame still ran it";
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutines) {
  Owner* a = MakeOwner();
  int count = 0;
  a->StartRoutine(Forever(count));
  a->GetGameObject().SetActive(false);
  Step(3);
  // Only the count made at the start remains: deactivation stops the routine before the next
  // frame, while destruction lets the current frame finish.
  EXPECT_EQ(count, 1);
}

TEST_F(Routines, DestroyingOneComponentStopsOnlyItsRoutines) {
  Owner* a = MakeOwner();
  Owner* b = a->GetGameObject().AddComponent<Owner>();
  int countA = 0, countB = 0;
  a->StartRoutine(Forever(countA));
  b->StartRoutine(Forever(countB));
  world->Destroy(b);
  Step(3);
  EXPECT_EQ(countB, 2) << "the destroying frame still ran it";
  // 1 at the start plus 3 steps gives 4; b got 1 plus the destroying frame.
  EXPECT_EQ(countA, 4) << "its neighbour on the object runs on";
  EXPECT_EQ(world->Routines().Count(), 1u);
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

Routine CatchesNested(std::vector<std::string>& out) {
  try {
    co_await Throws();
  } catch (const std::runtime_error& e) {
    out.push_back(e.what());
  }
}

TEST_F(Routines, ExceptionsReachTheCallerOrTheLog) {
  MakeOwner()->StartRoutine(CatchesNested(steps));
  MakeOwner()->StartRoutine(Throws());
  // Both routines throw in this frame: the first is caught by its awaiting caller, the second has
  // no caller and ends in the log.
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"boom"}));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().level, LogLevel::Exception);
  EXPECT_EQ(log.Lines().back().text, "Routine failed: boom");
}

TEST_F(Routines, UntilResumesInTheFirstPassItHolds) {
  bool ready = false;
  // The references are parameters, not captures: the lambda object dies with this statement, while
  // parameters live on in the coroutine's own frame.
  MakeOwner()->StartRoutine([](bool& flag, std::vector<std::string>& out) -> Routine {
    co_await Until{[&flag] { return flag; }};
    out.push_back("ready");
  }(ready, steps));
  Step(5);
  EXPECT_TRUE(steps.empty());
  ready = true;
  Step();
  EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
}  // namespace Engine
