/*
 * Feeds made-up SDL events to the window and checks how the world, the input state and the overlay
 * respond. Events are pushed onto SDL's queue and take effect at the next Step, which pumps the
 * queue before it advances the world. Several events pushed before one Step are therefore handled
 * in the same frame.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// Keeps the pause notifications in order, so a repeated one shows up as an extra entry.
class PauseRecorder : public Engine::Component {
 public:
  std::vector<bool> calls;
  void OnPause(bool paused) override { calls.push_back(paused); }
};

class WindowEventsTest : public WindowTest {
 protected:
  void Push(Uint32 type, Uint8 windowEvent = 0) {
    // Zeroed first, so fields not set here hold no stray values. SDL copies the event when it is
    // pushed, so a local one will do.
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) {
      event.window.windowID = SDL_GetWindowID(window->Handle());
      event.window.event = windowEvent;
    }
    SDL_PushEvent(&event);
  }
};

TEST_F(WindowEventsTest, LosingAndRegainingFocusPausesAndResumesOnce) {
  auto* recorder = world->CreateObject("Recorder")->AddComponent<PauseRecorder>();
  Step();
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  // Minimizing a window can bring both events, so both are queued for one frame.
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Step();
  EXPECT_TRUE(world->IsPaused());
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_FALSE(world->IsPaused());
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false})) << "a second loss while away is not a second pause";
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksToQuit) {
  Step();
  EXPECT_FALSE(window->CloseRequested());
  Push(SDL_QUIT);
  Step();
  EXPECT_TRUE(window->CloseRequested());
}

TEST_F(WindowEventsTest, KeysReachTheGameAndF1TogglesTheOverlayOnly) {
  auto key = [&](SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window->Handle());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    // SDL events carry the key both as a symbol and as a physical position; both are filled in to
    // agree, as for a real key press.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&event);
  };
  key(SDLK_w);
  Step();
  EXPECT_TRUE(Engine::Input::KeyDown("W"));
  key(SDLK_F1);
  Step();
  EXPECT_TRUE(window->OverlayVisible());
  EXPECT_FALSE(Engine::Input::KeyDown("F1")) << "the overlay's key is not the game's";
  Step();  // the overlay draws over a frame without trouble
  key(SDLK_F1);
  Step();
  EXPECT_FALSE(window->OverlayVisible());
}

}  // namespace
}  // namespace Testing
