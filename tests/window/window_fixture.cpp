/*
 * Gives each window test its own virtual display, window and world, and reads drawn frames back as
 * pixels. SetUp builds the three in that order and TearDown releases them in reverse. Step feeds
 * the window's events to the world before each world step, Frame then fetches the picture, and At,
 * Share and Differing measure it with the origin at the bottom left.
 */
#include "tests/window/window_fixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/core/game_loader.h"
#include "game/game_registration.h"
#include "game/level/game_manager.h"

namespace Testing {

void KeepFrame(const Engine::Texture2D& frame, const std::string& name) {
  const char* keep = std::getenv("ZEMBRA_KEEP_FRAMES");
  if (!keep) return;
  const auto png = frame.EncodeToPNG();
  std::ofstream(std::string(keep) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void WindowTest::SetUp() {
  std::string error;
  display = Tools::XvfbDisplay::Start(error);
  // The skip returns from here with window and world still null, so a derived SetUp must test
  // IsSkipped() before it touches them.
  if (!display) GTEST_SKIP() << "window tests need a virtual X display: " << error;
  RegisterGameComponents();
  // Sound goes nowhere but through the mixer all the same.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::Resources::AddRoot(assets.Path());
  window = std::make_unique<Engine::GameWindow>(Engine::WindowOptions{1280, 720, "Eater tests"});
  world = std::make_unique<Engine::World>(
      Engine::WorldSettings{data.Path(), 1.0f / 60.0f, [this] { return window->MakeInputBackend(); }, 7u});
  window->Attach(*world);
}

void WindowTest::TearDown() {
  world.reset();
  window.reset();
  // TearDown also runs after a skip; without a display the asset root was never added.
  if (display) Engine::Resources::RemoveRoot(assets.Path());
  display.reset();
}

void WindowTest::AddMainCamera(Engine::Color background) {
  Engine::GameObject* cameraObject = world->CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = background;
}

void WindowTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    window->PumpEvents(*world);
    world->Step();
  }
}

Engine::Texture2D WindowTest::Frame() { return Engine::RenderSystem::Current().Backend().ReadFrame(); }

Pixel WindowTest::At(const Engine::Texture2D& frame, int x, int yFromBottom) {
  // Rows are stored top first: in a 720-pixel frame, yFromBottom 0 reads row 719.
  const int y = frame.height - 1 - yFromBottom;
  const size_t i = (static_cast<size_t>(y) * frame.width + x) * 4;
  return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2]};
}

float WindowTest::Share(const Engine::Texture2D& frame, int x0, int y0, int x1, int y1,
                        const std::function<bool(Pixel)>& test) {
  int passed = 0, total = 0;
  // Samples every second pixel both ways and leaves out x1 and y1, so a 10 by 10 rectangle gives
  // 25 samples. An empty one yields 0.
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      ++total;
      if (test(At(frame, x, y))) ++passed;
    }
  return total ? static_cast<float>(passed) / total : 0.0f;
}

int WindowTest::Differing(const Engine::Texture2D& a, const Engine::Texture2D& b, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel pa = At(a, x, y), pb = At(b, x, y);
      // The three channel differences are summed: 8 in each makes 24 and still counts as equal.
      if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24) ++count;
    }
  return count;
}

void WindowTest::PlayLevel1() {
  world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
  Step();
  world->LoadSceneNow("Level1");
  Step(5);
  world->FindFirst<GameManager>()->StartGame();
  Step(2);
}

}  // namespace Testing
