/*
 * Drives the timer service frame by frame and compares the trigger counts its callbacks record
 * with those worked out from the frame length. Start() in the fixture makes a timer whose callback
 * appends to firings, Step() advances the world, and the cases then read firings or the timer's
 * own clocks. Timers are components on a world object, so kills, dropped handles and a missing
 * world are checked through those objects too.
 */
#include "framework/timing/timer_manager.h"

#include <vector>

#include "framework/core/gi.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/timing/timer_handle.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {
namespace {

// Quarter-second frames keep every sum exact in binary floating point.
class TimerTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world->SetFrameDelta(0.25f);
  }
  TimerObject* Start(float duration) {
    return GI::Timer().Start([this](TimerObject* t) { firings.push_back(t->TriggerCount()); }, duration);
  }
  std::vector<int> firings;
};

TEST_F(TimerTest, FiresEachPeriodOnTheRunnerObject) {
  TimerObject* timer = Start(0.5f);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(&timer->GetGameObject(), &GI::GCoroutine().GetRunObject()->GetGameObject());
  EXPECT_TRUE(timer->IsRunning());
  Step();
  EXPECT_TRUE(firings.empty());
  Step();
  EXPECT_EQ(firings, (std::vector<int>{1}));
  // Four frames add 1.0 s, so two more periods end; all six frames make 1.5 s.
  Step(4);
  EXPECT_EQ(firings, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(timer->AllTime(), 1.5f);
}

// A holder shorter-lived than the runner object ends its timer by dropping the handle.
TEST_F(TimerTest, AHandleKillsItsTimerWhenDroppedAndNotWhenReleasedOrMoved) {
  {
    TimerHandle held(Start(0.0f));
    ASSERT_TRUE(held);
    TimerHandle moved = std::move(held);
    EXPECT_FALSE(held);
    Step();
    EXPECT_EQ(firings, (std::vector<int>{1})) << "a move does not kill";
  }
  // The end of the block destroyed moved, which owned the timer by then, so these frames add
  // nothing.
  Step(2);
  EXPECT_EQ(firings, (std::vector<int>{1})) << "dropped: no firing after";
  EXPECT_TRUE(world->FindAll<TimerObject>().empty());

  TimerHandle released(Start(0.0f));
  TimerObject* running = released.Release();
  EXPECT_FALSE(released);
  // This third timer is killed before a frame runs; the second 1 below comes from the released
  // one.
  released = TimerHandle(Start(0.0f));
  released.Reset();
  released.Reset();  // a second reset does nothing
  Step();
  EXPECT_EQ(firings, (std::vector<int>{1, 1}));
  EXPECT_TRUE(running->IsRunning());

  // Killed by its own callback: the handle then holds nothing to kill.
  TimerHandle selfKilled(GI::Timer().Start([](TimerObject* t) { t->Kill(); }, 0.0f));
  Step(2);
  EXPECT_FALSE(selfKilled);
}

TEST_F(TimerTest, DurationZeroFiresEveryFrame) {
  Start(0.0f);
  Step(3);
  EXPECT_EQ(firings, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerTest, ALongFrameFiresOnceAndKeepsTheExcess) {
  TimerObject* timer = Start(0.5f);
  // 1.25 s holds two whole periods, yet one firing takes off 0.5 s and leaves 0.75 s. The next
  // frame makes 1.0 s, fires again and leaves 0.5 s.
  world->SetFrameDelta(1.25f);
  Step();
  EXPECT_EQ(firings, (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(timer->CurTime(), 0.75f);
  world->SetFrameDelta(0.25f);
  Step();
  EXPECT_EQ(firings, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(timer->CurTime(), 0.5f);
}

TEST_F(TimerTest, ImmediateStartFiresAtOnceThenEachPeriod) {
  TimerObject* timer =
      GI::Timer().ImmediateStart([this](TimerObject* t) { firings.push_back(t->TriggerCount()); }, 0.5f);
  EXPECT_EQ(firings, (std::vector<int>{1}));
  Step(2);
  EXPECT_EQ(firings, (std::vector<int>{1, 2}));
  EXPECT_EQ(timer->TriggerCount(), 2);
}

TEST_F(TimerTest, RestartFiresAtOnceWithCountZero) {
  TimerObject* timer = Start(0.5f);
  Step(3);
  std::vector<float> allTimes;
  timer->_callback = [&](TimerObject* t) {
    firings.push_back(t->TriggerCount());
    allTimes.push_back(t->AllTime());
  };
  firings.clear();
  timer->Restart();
  EXPECT_EQ(firings, (std::vector<int>{0}));
  EXPECT_EQ(allTimes, (std::vector<float>{0.0f}));
  Step(2);
  EXPECT_EQ(firings, (std::vector<int>{0, 1}));
}

TEST_F(TimerTest, PauseAndContinueKeepThePeriodsProgress) {
  TimerObject* timer = Start(1.0f);
  Step(3);
  timer->Pause();
  // These 2 s would complete the period if the pause did not hold CurTime() at 0.75 s.
  Step(8);
  EXPECT_TRUE(firings.empty());
  EXPECT_FLOAT_EQ(timer->CurTime(), 0.75f);
  timer->Continue();
  Step();
  EXPECT_EQ(firings, (std::vector<int>{1}));
}

TEST_F(TimerTest, TimeScaleZeroFreezesTimersAndDelays) {
  TimerObject* timer = Start(0.5f);
  bool delayed = false;
  GI::GCoroutine().Delay(0.5f, [&] { delayed = true; });
  // Ten frames would pass the 0.5 s mark, but scaled by zero they add nothing. Once the scale is 1
  // again, the timer and the delay both finish within two frames.
  Engine::Time::SetTimeScale(0);
  Step(10);
  EXPECT_TRUE(firings.empty());
  EXPECT_FALSE(delayed);
  EXPECT_FLOAT_EQ(timer->CurTime(), 0.0f);
  Engine::Time::SetTimeScale(1);
  Step(2);
  EXPECT_EQ(firings, (std::vector<int>{1}));
  EXPECT_TRUE(delayed);
}

TEST_F(TimerTest, KillFromItsOwnCallbackRemovesTheTimer) {
  TimerObject* timer = GI::Timer().Start(
      [this](TimerObject* t) {
        firings.push_back(t->TriggerCount());
        t->Kill();
      },
      0.25f);
  // Taken while the timer exists, as the timer pointer must not be used once the callback has
  // killed it.
  Engine::GameObject& holder = timer->GetGameObject();
  Step(4);
  EXPECT_EQ(firings, (std::vector<int>{1}));
  EXPECT_EQ(holder.GetComponent<TimerObject>(), nullptr);
}

TEST_F(TimerTest, TimersGoOnTheGivenObjectAndKeepTheCustomValue) {
  Engine::GameObject* holder = world->CreateObject("holder");
  // Custom is read back with any_cast, which needs the exact stored type, so a std::string is
  // passed and not a literal.
  TimerObject* a = GI::Timer().Start(nullptr, 1.0f, holder, std::string("first"));
  TimerObject* b = GI::Timer().Start(nullptr, 1.0f, holder);
  EXPECT_NE(a, b);
  EXPECT_EQ(holder->GetComponents<TimerObject>().size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(a->Custom), "first");
  Step(8);  // a timer without a callback simply counts
  EXPECT_EQ(a->TriggerCount(), 2);
}

TEST_F(TimerTest, WithoutAnyObjectNoTimerIsMade) {
  // Reaches the timer service while the world exists; the next lines destroy the world and ask for
  // a timer with no object to carry it.
  GI::Timer();
  world.reset();
  EXPECT_EQ(TimerManager::Instance().Start(nullptr, 1.0f), nullptr);
  EXPECT_TRUE(log.Contains("ZBFM.TimerManager.Create.fail runObject not exit"));
}

}  // namespace
}  // namespace ZembraFramework
