// The window closed by someone else than the player: the game still quits
// through its quit hooks and ends with status 0, as after a normal close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "tests/window/outside_client.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// Says so on standard error when the quit hooks run: the death test's parent reads it.
class QuitWitness : public Engine::Component {
 public:
  void OnQuit() override { std::fprintf(stderr, "quit hooks ran\n"); }
};

enum class Outside { KillClient, DestroyWindow };

class WindowClosedOutsideTest : public WindowTest {
 protected:
  // The window play loop's shape: frames until a close is asked for, then quit and let go.
  [[noreturn]] void PlayOn(Outside how) {
    world->CreateObject("Witness")->AddComponent<QuitWitness>();
    Step(3);
    if (!(how == Outside::KillClient ? KillClientOf(window->Handle()) : DestroyFromOutside(window->Handle())))
      std::exit(4);
    // The X server tells us in its own time; a busy machine can take longer than a few hundred frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window->CloseRequested() && std::chrono::steady_clock::now() < giveUp) Step();
    if (!window->CloseRequested()) std::exit(3);
    world->Quit();
    world.reset();
    window.reset();
    std::exit(0);
  }
};

TEST_F(WindowClosedOutsideTest, AKilledConnectionOrADestroyedWindowQuitsThroughTheQuitHooks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    Outside how;
  };
  for (const Case& c : {Case{"client killed", Outside::KillClient}, Case{"window destroyed", Outside::DestroyWindow}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(PlayOn(c.how), ::testing::ExitedWithCode(0), "quit hooks ran");
  }
}

}  // namespace
}  // namespace Testing
