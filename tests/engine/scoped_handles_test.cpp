/*
 * Tests that two scoped handles, one for an event handler and one for a component's timed call,
 * end what they hold when they are dropped. Handles are moved, reset and destroyed, then the event
 * is raised or the world stepped, and counters captured by reference show which callbacks still
 * ran. The other order is covered too, where the event or component goes before its handle.
 */
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/invoke_handle.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

TEST(Subscription, EndsWhenDroppedOrResetAndMovesWithoutEnding) {
  Event<void(int)> event;
  std::vector<int> seen;
  {
    Subscription kept = event.Connect([&](int v) { seen.push_back(v); });
    event.Raise(1);
    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    EXPECT_TRUE(moved.Active());
    event.Raise(2);
  }
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "dropped at the end of the block";
  EXPECT_TRUE(event.Empty());

  Subscription reset = event.Connect([&](int v) { seen.push_back(v); });
  reset.Reset();
  // Reset on a handle that has already ended must do nothing.
  reset.Reset();
  event.Raise(4);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Subscription, OutlivingItsEventIsHarmless) {
  Subscription orphan;
  {
    Event<void()> event;
    orphan = event.Connect([] {});
    EXPECT_TRUE(orphan.Active());
  }
  EXPECT_FALSE(orphan.Active());
  orphan.Reset();  // must not reach the destroyed event
}

TEST(Subscription, FollowsAMovedEventAndLeavesACopyAlone) {
  int calls = 0;
  auto source = std::make_unique<Event<void()>>();
  Subscription handle = source->Connect([&] { ++calls; });
  // The event sits on the heap so that the moved-from object can be destroyed before the handle is
  // used. The handle must by then refer to the new event, not the old address.
  Event<void()> moved = std::move(*source);
  source.reset();
  Event<void()> copy = moved;
  moved.Raise();
  EXPECT_EQ(calls, 1);
  handle.Reset();
  moved.Raise();
  EXPECT_EQ(calls, 1) << "ended on the event it moved to";
  copy.Raise();
  EXPECT_EQ(calls, 2) << "the copy keeps its own handler";
}

TEST(Subscription, DroppedWhileItsEventRunsIsSkippedAtOnce) {
  Event<void()> event;
  Subscription second;
  int secondCalls = 0;
  // Captures second while it is still empty. Handlers run in connection order, so this one ends
  // the other before its turn in the same Raise.
  Subscription first = event.Connect([&] { second.Reset(); });
  second = event.Connect([&] { ++secondCalls; });
  event.Raise();
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(event.Count(), 1u);
}

class InvokeHandleTest : public Testing::TestWorld {};
struct Caller : Component {};

TEST_F(InvokeHandleTest, CancelsWhenDroppedAndIsHarmlessAfterItsComponentGoes) {
  GameObject* o = world->CreateObject("o");
  Caller* c = o->AddComponent<Caller>();
  int repeats = 0, once = 0;
  {
    InvokeHandle repeating(*c, c->InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f));
    Step(30);  // 0.5 s
    EXPECT_EQ(repeats, 2);
  }
  Step(60);
  EXPECT_EQ(repeats, 2) << "cancelled when dropped";

  std::vector<InvokeHandle> held;
  held.emplace_back(*c, c->Invoke([&] { ++once; }, 0.5f));
  held.emplace_back(*c, c->InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f));
  // Takes the repeating call out, so clear() cancels just the delayed one. The next 60 frames are
  // 1 s, which adds four calls to the two already counted.
  InvokeHandle kept = std::move(held.back());
  held.clear();
  Step(60);
  EXPECT_EQ(once, 0) << "the delayed call was cancelled with its handle";
  EXPECT_EQ(repeats, 6) << "the moved handle keeps its call";
  world->Destroy(o);
  Step(1);
  kept.Reset();  // the component is gone
  Step(30);
  EXPECT_EQ(repeats, 6);
}

}  // namespace
}  // namespace Engine
