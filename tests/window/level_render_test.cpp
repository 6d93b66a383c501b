#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// SDL's mouse events as a person makes them, in window coordinates (origin top left).
void Mouse(Engine::GameWindow& window, Uint32 type, int x, int y);

class LevelRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    world->LoadSceneNow("Level1");
    Step(5);
  }
  // Grass: green well above red and blue.
  static bool Ground(Pixel p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }
  // The eater's white, lit or in shade, but never green.
  static bool Eater(Pixel p) { return p[0] > 120 && p[2] > 120 && std::abs(p[0] - p[1]) < 30; }
};

TEST_F(LevelRenderTest, GroundFillsTheLowerHalfAndTheEaterIsAtTheCentre) {
  const Engine::Texture2D frame = Frame();
  ASSERT_EQ(frame.width, Engine::Screen::Width());
  ASSERT_EQ(frame.height, Engine::Screen::Height());
  const int w = frame.width, h = frame.height;
  EXPECT_GT(Share(frame, 0, 0, w, h / 2, Ground), 0.8f) << "the ground's colour fills most of the lower half";
  EXPECT_GT(Share(frame, w / 2 - 30, h / 2 - 75, w / 2 + 30, h / 2 - 15, Eater), 0.5f)
      << "the eater's colour is in the centre region";
  EXPECT_LT(Share(frame, 0, 0, w / 4, h / 4, Eater), 0.01f) << "and not in a corner";
  const Engine::RenderStats stats = Engine::RenderSystem::Current().Backend().LastStats();
  EXPECT_GT(stats.meshesDrawn, 10);
  EXPECT_LT(stats.drawCalls, 12) << "the level's objects are drawn in a few instanced batches";
}

TEST_F(LevelRenderTest, JoystickShowsWhereThePointerPressesAndSteeringMovesThePicture) {
  const Engine::Texture2D before = Frame();
  const int w = before.width, h = before.height;
  // Press low and to the left, where nothing but ground is.
  const int px = w / 4, py = h / 4;
  Mouse(*window, SDL_MOUSEBUTTONDOWN, px, h - py);
  Step();
  const Engine::Texture2D pressed = Frame();
  EXPECT_GT(Differing(before, pressed, px - 30, py - 30, px + 30, py + 30), 1000)
      << "the joystick's images cover the ground where the canvas places them";
  EXPECT_LT(Differing(before, pressed, w - 200, h - 150, w - 100, h - 50), 50) << "elsewhere the picture stays";

  Engine::GameObject* player = world->Find("Player");
  ASSERT_NE(player, nullptr);
  const Engine::Vector3 start = player->GetTransform().Position();
  Mouse(*window, SDL_MOUSEMOTION, px + 150, h - py);
  Step(60);
  Mouse(*window, SDL_MOUSEBUTTONUP, px + 150, h - py);
  Step();
  EXPECT_GT(player->GetTransform().Position().x, start.x + 1) << "a drag to the right steers the eater right";
  const Engine::Texture2D steered = Frame();
  EXPECT_GT(Differing(before, steered, 0, 0, w, h), w * h / 50) << "the picture changes after the eater is steered";
}

void Mouse(Engine::GameWindow& window, Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = SDL_GetWindowID(window.Handle());
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.windowID = SDL_GetWindowID(window.Handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace
}  // namespace Testing
