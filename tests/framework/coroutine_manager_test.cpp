/*
 * Checks the coroutine service frame by frame: routines, delays and actions handed over from other
 * threads. All of them run on one object in the persistent scene, "GCoroutineMono", so they
 * survive a scene load but end when that object is destroyed. Starting a routine runs it at once
 * up to its first wait; delays and queued actions wait for a later Step.
 */
#include "framework/timing/coroutine_manager.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/gi.h"
#include "framework/timing/wx_time_out.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {
namespace {

class CoroutineTest : public Testing::TestWorld {};

TEST_F(CoroutineTest, TheStartUpCreatesTheServicesInOrder) {
  GI::Init();
  std::vector<std::string> ours;
  // Keeps only the six expected lines, so other log output can't break the test, while their order
  // and number still count.
  for (const auto& text : log.Texts())
    for (const char* line :
         {"ZBFM.ZBFramework Init Start Version: 1.0.7", "ZBFM.CoroutineManager init", "ZBFM.TimerManager.init",
          "ZBFM.HttpManager init", "ZBFM.AssetsManager init", "ZBFM.ZBFramework Init Completed"})
      if (text == line) ours.push_back(text);
  EXPECT_EQ(ours, (std::vector<std::string>{"ZBFM.ZBFramework Init Start Version: 1.0.7", "ZBFM.CoroutineManager init",
                                            "ZBFM.TimerManager.init", "ZBFM.HttpManager init",
                                            "ZBFM.AssetsManager init", "ZBFM.ZBFramework Init Completed"}));
  Engine::GameObject* runner = world->Find("GCoroutineMono");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->GetScene(), &world->PersistentScene());
}

// Counts one step before each wait and one at the end. It holds a pointer across frames, so the
// caller's counter must outlive the routine.
Engine::Routine Counting(int* steps) {
  ++*steps;
  co_await Engine::NextFrame{};
  ++*steps;
  co_await Engine::NextFrame{};
  ++*steps;
}

TEST_F(CoroutineTest, RoutinesStartAtOnceAndStopByHandle) {
  int steps = 0;
  Engine::RoutineHandle handle = GI::GCoroutine().StartCoroutine(Counting(&steps));
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
  GI::GCoroutine().Stop(handle);
  // An empty handle must be accepted without effect, even though a routine was stopped just
  // before.
  GI::GCoroutine().Stop(Engine::RoutineHandle{});
  Step(3);
  EXPECT_EQ(steps, 2);
}

TEST_F(CoroutineTest, RoutinesStartByNameOnlyWhenTheRunnerHasThem) {
  int steps = 0;
  // The name maps to a function that makes a new routine for each start, not to a routine that
  // could run only once.
  GI::GCoroutine().GetRunObject()->routineMethods["Count"] = [&] { return Counting(&steps); };
  EXPECT_TRUE(GI::GCoroutine().StartCoroutine("Count"));
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(GI::GCoroutine().StartCoroutine("Missing"));
  EXPECT_TRUE(log.Contains("Coroutine 'Missing' couldn't be started!"));
}

TEST_F(CoroutineTest, StopAfterTheRunnerIsGoneDoesNothing) {
  int steps = 0;
  Engine::RoutineHandle handle = GI::GCoroutine().StartCoroutine(Counting(&steps));
  world->Destroy(world->Find("GCoroutineMono"));
  Step();  // the runner goes at the end of this frame
  // Read after the frame in which the runner goes, since the routine may or may not advance in it.
  // What matters is that the count no longer changes afterwards.
  const int reached = steps;
  GI::GCoroutine().Stop(handle);
  Step(3);
  EXPECT_EQ(steps, reached);  // the routine ended with its runner
  // A later start makes a fresh runner rather than failing.
  GI::GCoroutine().StartCoroutine(Counting(&steps));
  // The counter goes up within the call, so the fresh runner already exists when the start
  // returns.
  EXPECT_EQ(steps, reached + 1);
  EXPECT_NE(world->Find("GCoroutineMono"), nullptr);
}

TEST_F(CoroutineTest, DelayWaitsScaledTimeAndNeverFiresInsideTheCall) {
  // Frames last 1/60 second, so half a second takes 30 of them: 29 pass without the call and the
  // next one makes it. Zero and negative times still wait for one frame.
  const struct {
    const char* name;
    float time;
    int framesBefore;  // frames that pass without the call
  } cases[] = {{"zero", 0.0f, 0}, {"negative", -1.0f, 0}, {"one frame", 1.0f / 60.0f, 0}, {"half second", 0.5f, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    GI::GCoroutine().Delay(c.time, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step(c.framesBefore);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    // Extra frames show that the callback runs once and doesn't repeat.
    Step(5);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(CoroutineTest, DelayWithoutACallbackJustEnds) {
  Engine::RoutineHandle handle = GI::GCoroutine().Delay(0.1f, nullptr);
  EXPECT_TRUE(handle.IsRunning());
  Step(10);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineTest, DelaysAndRoutinesContinueAcrossSceneLoads) {
  assets.Write("Scenes/Next.scene", R"({"objects": [{"name": "Thing"}]})");
  int calls = 0;
  GI::GCoroutine().Delay(0.5f, [&] { ++calls; });
  world->LoadScene("Next");
  // The load takes effect during this frame. Together with the 40 that follow, that is more than
  // the 30 frames the delay needs.
  Step();
  ASSERT_NE(world->Find("Thing"), nullptr);
  Step(40);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineTest, ActionsFromOtherThreadsRunInOrderInOneFrame) {
  // Creates the manager and its runner on the main thread before the producer thread uses them.
  GI::GCoroutine();
  Step();
  std::vector<int> order;
  std::thread producer([&] {
    // `i` is copied into each action because the loop variable is gone by the time the actions
    // run; `order` is shared and is touched only on the main thread.
    for (int i = 1; i <= 3; ++i) GI::GCoroutine().ExecuteOnMainThread([&order, i] { order.push_back(i); });
  });
  producer.join();
  // The producer has finished by now, so an empty list proves that enqueuing doesn't run anything
  // itself.
  EXPECT_TRUE(order.empty());
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoroutineTest, ActionsEnqueuedByActionsRunInTheSameDrain) {
  GI::GCoroutine();
  Step();
  std::vector<std::string> order;
  CoroutineManager::Instance().ExecuteOnMainThread([&] {
    order.push_back("outer");
    CoroutineManager::Instance().ExecuteOnMainThread([&] { order.push_back("inner"); });
  });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CoroutineTest, AFailingActionEndsTheDrainUntilTheNextFrame) {
  GI::GCoroutine();
  Step();
  std::vector<int> order;
  auto& manager = CoroutineManager::Instance();
  manager.ExecuteOnMainThread([&] { order.push_back(1); });
  manager.ExecuteOnMainThread([] { throw std::runtime_error("broken"); });
  manager.ExecuteOnMainThread([&] { order.push_back(3); });
  // A null action is accepted and must not disturb the ones before it.
  manager.ExecuteOnMainThread(nullptr);
  Step();
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("GCoroutineMono: a main-thread action failed: broken"));
  // The failed action has left the queue: were it tried again, 3 would stay blocked behind it.
  // Actions after a failure are late by a frame but not lost.
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(CoroutineTest, TheTimeOutRegistryIsInert) {
  bool called = false;
  Engine::RoutineHandle handle = GI::GCoroutine().Delay(1.0f, nullptr);
  EXPECT_FALSE(WXTimeOut::TimeOut(0.0f, handle, [&](const std::string&) { called = true; }));
  WXTimeOut::CancelTimeOut(handle);
  // Two seconds, well past both the zero timeout and the one-second delay, and still no call.
  Step(120);
  EXPECT_FALSE(called);
  EXPECT_TRUE(WXTimeOut::_allTimeouts.empty());
}

}  // namespace
}  // namespace ZembraFramework
