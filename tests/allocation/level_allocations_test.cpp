// Steady frames of a level allocate nothing: every allocation of this program
// is counted by its own global operator new, so it is a test program of its own.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <execinfo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/input/input.h"
#include "game/game_registration.h"
#include "game/level/game_manager.h"
#include "tests/game/game_scene_test.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void* firstStack[32];
int firstDepth = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    if (allocations.fetch_add(1, std::memory_order_relaxed) == 0) {
      counting = false;
      firstDepth = backtrace(firstStack, 32);
      counting = true;
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class LevelAllocations : public Testing::GameSceneTest {
 protected:
  static void SetUpTestSuite() { RegisterGameComponents(); }
  // Allocations during `frames` frames.
  long Count(int frames) {
    allocations = 0;
    counting = true;
    Step(frames);
    counting = false;
    if (allocations > 0) {
      char** names = backtrace_symbols(firstStack, firstDepth);
      for (int i = 0; i < firstDepth && names; ++i) std::fprintf(stderr, "  %s\n", names[i]);
      std::free(names);
    }
    return allocations;
  }
};

TEST_F(LevelAllocations, ASteadyFrameOfLevel1AllocatesNothing) {
  Load("Level1");
  Step(120);  // started, buffers grown
  EXPECT_EQ(Count(500), 0);
}

TEST_F(LevelAllocations, ARunningLevel1WithTheCountdownTickingAllocatesNothing) {
  Load("Level1");
  world->FindFirst<GameManager>()->StartGame();
  Step(120);
  EXPECT_EQ(Count(500), 0);
}

}  // namespace
