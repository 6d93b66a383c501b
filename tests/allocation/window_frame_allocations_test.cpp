// Steady window frames of a level's scene allocate nothing: drawing it with its
// shadows, two cameras and faded objects sorted back to front reuses what the
// frames before kept. Every allocation of this program is counted by its own
// global operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <execinfo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/canvas.h"
#include "game/game_registration.h"
#include "tests/window/window_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
constexpr int kKeptStacks = 16;
void* stacks[kKeptStacks][32];
int depths[kKeptStacks];

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    if (const long n = allocations.fetch_add(1, std::memory_order_relaxed); n < kKeptStacks) {
      counting = false;
      depths[n] = backtrace(stacks[n], 32);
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

namespace Testing {
namespace {

class WindowFrameAllocations : public WindowTest {
 protected:
  long Count(int frames) {
    allocations = 0;
    counting = true;
    Step(frames);
    counting = false;
    const long n = allocations.load();
    for (long i = 0; i < std::min<long>(n, kKeptStacks); ++i) {
      std::fprintf(stderr, "allocation %ld:\n", i);
      backtrace_symbols_fd(stacks[i], depths[i], 2);
    }
    return n;
  }
};

TEST_F(WindowFrameAllocations, SteadyFramesOfALevelsSceneWithShadowsAndFadedObjectsAllocateNothing) {
  if (IsSkipped()) return;
  RegisterGameComponents();
  Engine::QualitySettings::Current().values.shadows = Engine::ShadowQuality::All;
  world->LoadSceneNow("Level1");
  // A second camera and a few faded items: both orders are sorted each frame.
  AddMainCamera({0, 0, 0, 1});
  int faded = 0;
  for (Engine::MeshRenderer* r : world->FindAll<Engine::MeshRenderer>())
    if (faded < 4 && r->GetGameObject().name != "Player") {
      r->GetMaterial().EnableKeyword("_ALPHABLEND_ON");
      r->GetMaterial().color.a = 0.5f;
      ++faded;
    }
  world->Clock().timeScale = 0;
  // The scene alone: the interface's labels are another matter.
  for (Engine::Canvas* canvas : world->FindAll<Engine::Canvas>()) canvas->SetEnabled(false);
  Step(10);
  EXPECT_EQ(Count(10), 0);
}

}  // namespace
}  // namespace Testing
