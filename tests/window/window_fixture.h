#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/window/game_window.h"
#include "tests/support/temp_dir.h"
#include "tools/xvfb_display.h"

namespace Testing {

using Pixel = std::array<int, 3>;

// With ZEMBRA_KEEP_FRAMES naming a folder, a frame is kept there to look at.
void KeepFrame(const Engine::Texture2D& frame, const std::string& name);

// A window on a virtual display of its own, with a fresh world attached to it.
// Skipped, saying why, where no virtual display can start.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A main camera that clears the frame to one colour.
  void AddMainCamera(Engine::Color background);
  // Pumps the window's events and steps the world, frame by frame.
  void Step(int frames = 1);
  // The first level as the loading scene leaves it, the framework started, and the level begun.
  void PlayLevel1();
  Engine::Texture2D Frame();
  static Pixel At(const Engine::Texture2D& frame, int x, int yFromBottom);
  // The share of pixels in a rectangle (screen pixels, origin bottom left) that pass a test.
  static float Share(const Engine::Texture2D& frame, int x0, int y0, int x1, int y1,
                     const std::function<bool(Pixel)>& test);
  static int Differing(const Engine::Texture2D& a, const Engine::Texture2D& b, int x0, int y0, int x1, int y1);

  std::unique_ptr<Tools::XvfbDisplay> display;
  TempDir data;
  TempDir assets;
  Engine::LogCapture log;
  std::unique_ptr<Engine::GameWindow> window;
  std::unique_ptr<Engine::World> world;
};

}  // namespace Testing
