/*
 * Checks how input events become per-frame pointer and key state, and how a World chooses its
 * source of events. Events wait in a backend until Sample polls it once per frame and folds them
 * into pressed, held, released and position. The first tests drive an InputSystem directly through
 * its scripted backend. The later ones run a whole World, once with a substitute backend and once
 * restarted, to show that no input crosses over.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Input;
using Engine::InputEvent;
using Engine::Vector2;
using Kind = InputEvent::Kind;

// The state expected after one frame. Pressed and released are true only in the frame of the
// change, while held lasts from down to up.
struct PointerFrame {
  bool pressed, held, released;
  Vector2 position;
};

InputEvent Pointer(Kind kind, float x, float y) { return {kind, {x, y}, {}}; }

TEST(InputSystemTest, FoldsEachFramesEventsIntoPointerState) {
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;  // events queued before each frame
    std::vector<PointerFrame> expected;           // state after each frame
  };
  // Both lists of a case run in step, one entry per frame. A down and an up in the same frame give
  // pressed and released together with held false, so a quick tap is not lost.
  const std::vector<Case> cases = {
      {"press, hold, release",
       {{Pointer(Kind::PointerDown, 1, 2)}, {}, {Pointer(Kind::PointerUp, 3, 4)}},
       {{true, true, false, {1, 2}}, {false, true, false, {1, 2}}, {false, false, true, {3, 4}}}},
      {"press and release in one frame show both",
       {{Pointer(Kind::PointerDown, 1, 1), Pointer(Kind::PointerUp, 5, 5)}, {}},
       {{true, false, true, {5, 5}}, {false, false, false, {5, 5}}}},
      {"a move follows the pointer without pressing",
       {{Pointer(Kind::PointerMove, 7, 8)}},
       {{false, false, false, {7, 8}}}},
      {"a second down while held is no new press",
       {{Pointer(Kind::PointerDown, 0, 0)}, {Pointer(Kind::PointerDown, 2, 2)}},
       {{true, true, false, {0, 0}}, {false, true, false, {2, 2}}}},
      {"an up without a down is no release", {{Pointer(Kind::PointerUp, 4, 4)}}, {{false, false, false, {4, 4}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh system for each case, so a pointer left down by one case is not still held in the
    // next.
    Engine::InputSystem input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const InputEvent& e : c.frames[f]) input.Scripted()->Queue(e);
      // Queued events take effect only here, so the queueing has to come first.
      input.Sample();
      const PointerFrame& want = c.expected[f];
      EXPECT_EQ(input.PointerPressed(), want.pressed) << "frame " << f;
      EXPECT_EQ(input.PointerHeld(), want.held) << "frame " << f;
      EXPECT_EQ(input.PointerReleased(), want.released) << "frame " << f;
      EXPECT_EQ(input.PointerPosition().x, want.position.x) << "frame " << f;
      EXPECT_EQ(input.PointerPosition().y, want.position.y) << "frame " << f;
    }
  }
}

TEST(InputSystemTest, KeysAreDownForTheFrameAfterTheyWereQueued) {
  Engine::InputSystem input;
  input.Scripted()->KeyDown("W");
  input.Scripted()->KeyDown("Escape");
  EXPECT_FALSE(input.KeyDown("W"));
  input.Sample();
  EXPECT_TRUE(input.KeyDown("W"));
  EXPECT_TRUE(input.KeyDown("Escape"));
  EXPECT_FALSE(input.KeyDown("A"));
  // Nothing new was queued, so the key drops out after its one frame. No key-up event is needed,
  // unlike for the pointer.
  input.Sample();
  EXPECT_FALSE(input.KeyDown("W"));
}

// Stands in for a window's events: whatever the test puts in `next` arrives at the next poll.
class FakeWindowInput : public Engine::InputBackend {
 public:
  explicit FakeWindowInput(std::deque<std::vector<InputEvent>>* frames) : frames(frames) {}
  // Hands over one batch per poll and adds it behind whatever is already in `events`. With no
  // batches left it adds nothing, but the poll still counts.
  void Poll(std::vector<InputEvent>& events) override {
    ++polls;
    if (frames->empty()) return;
    events.insert(events.end(), frames->front().begin(), frames->front().end());
    frames->pop_front();
  }
  int polls = 0;

 private:
  // Borrowed from the test, which must keep the queue alive as long as the backend polls.
  std::deque<std::vector<InputEvent>>* frames;
};

class InputBackendTest : public Testing::TestWorld {};

TEST_F(InputBackendTest, WorldReadsTheBackendItWasGivenOncePerFrame) {
  // Ends the fixture's world before the replacement is built, so that the two never exist
  // together.
  world.reset();
  std::deque<std::vector<InputEvent>> frames = {{Pointer(Kind::PointerDown, 10, 20)}, {}};
  FakeWindowInput* backend = nullptr;
  Engine::WorldSettings settings{data.Path(), 1.0f / 60.0f};
  settings.makeInputBackend = [&] {
    auto made = std::make_unique<FakeWindowInput>(&frames);
    // The world takes ownership of the backend, so the test keeps a plain pointer, valid only
    // while that world lives.
    backend = made.get();
    return made;
  };
  world = std::make_unique<Engine::World>(settings);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(world->Input().Scripted(), nullptr);

  Step();
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_EQ(Input::PointerPosition().x, 10);
  Step(2);
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_FALSE(Input::PointerPressed());
  // Three frames give three polls: the down event, the empty batch and then an exhausted queue.
  // The pointer stays held through both frames without events.
  EXPECT_EQ(backend->polls, 3);
  // Scripting needs the scripted backend; a window world refuses it rather than dropping it.
  EXPECT_THROW(Input::ScriptPointerDown({0, 0}), std::logic_error);
}

TEST_F(InputBackendTest, ANewWorldStartsWithoutTheLastOnesInput) {
  Input::ScriptPointerDown({3, 3});
  Input::ScriptKeyDown("W");
  Step();
  ASSERT_TRUE(Input::PointerHeld());
  // Queued but not yet sampled when the world restarts. Both the held state and this waiting event
  // must be gone afterwards.
  Input::ScriptPointerUp({4, 4});
  Restart();
  Step();
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_FALSE(Input::PointerReleased());
  EXPECT_FALSE(Input::KeyDown("W"));
}

}  // namespace
