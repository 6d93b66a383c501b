// The renderer's processor time for a level of 10,000 items at 1280×720, on
// Mesa's software renderer under a virtual display. Mesa does the GPU's work
// on the processor, much of it inside the draw calls; the figure is the
// renderer's own part (walking the scene, batching, sorting, the UI walk),
// as the backend measures it. "frame ms" is the whole frame with Mesa's work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/window/game_window.h"
#include "tools/xvfb_display.h"

namespace {

void BuildLevel(Engine::World& world, int items) {
  Engine::GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  cameraObject->GetTransform().SetLocalPosition({0, 40, -60});
  cameraObject->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({35, 0, 0}));

  Engine::GameObject* ground = world.CreateObject("Ground");
  ground->GetTransform().SetLocalScale({200, 1, 200});
  auto* groundRenderer = ground->AddComponent<Engine::MeshRenderer>();
  groundRenderer->sharedMaterial.mainTexture = "Textures/Grass";

  const char* meshes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
  const Engine::Color colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1},
                                   {0.5f, 0.3f, 0.8f, 1}, {0.9f, 0.5f, 0.7f, 1}, {0.3f, 0.8f, 0.4f, 1}};
  Engine::GameObject* holder = world.CreateObject("Items");
  // The row length is fixed, so more items add rows along z while x stays between -50 and 49.
  const int side = 100;
  for (int i = 0; i < items; ++i) {
    Engine::GameObject* item = world.CreateObject("Item", &holder->GetTransform());
    Engine::Transform& t = item->GetTransform();
    // Column is the remainder and row the quotient by 100, one unit apart and shifted by 50: item
    // 0 stands at (-50, -50), item 205 at (-45, -48), and item 9,999 at (49, 49).
    t.SetLocalPosition({static_cast<float>(i % side) - side / 2.0f, 0.5f, static_cast<float>(i / side) - side / 2.0f});
    // 37 shares no factor with 360, so the angles run through all 360 whole degrees before one
    // repeats.
    t.SetLocalRotation(Engine::Quaternion::Euler({0, static_cast<float>(i * 37 % 360), 0}));
    // Three sizes in turn: 0.4, 0.52 and 0.64.
    t.SetLocalScale(Engine::Vector3{0.4f, 0.4f, 0.4f} * (1.0f + static_cast<float>(i % 3) * 0.3f));
    auto* renderer = item->AddComponent<Engine::MeshRenderer>();
    // Meshes repeat every 4 items and colours every 6, so the pairs repeat every 12, and
    // neighbours in creation order never share a mesh.
    renderer->mesh = meshes[i % 4];
    renderer->sharedMaterial.color = colours[i % 6];
  }
  // A few faded objects, as between the camera and the eater.
  for (int i = 0; i < 20; ++i) {
    // Picks children 0, 7, 14 and so on up to 133, so the level needs at least 134 items.
    auto* renderer = holder->GetTransform().GetChild(i * 7)->GetGameObject().GetComponent<Engine::MeshRenderer>();
    renderer->GetMaterial().EnableKeyword("_ALPHABLEND_ON");
    renderer->GetMaterial().color.a = 0.5f;
  }
}

void RenderLevel(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  std::string error;
  // Held outside the inner block so that the display outlives the window and the world that use
  // it.
  auto display = Tools::XvfbDisplay::Start(error);
  if (!display) {
    state.SkipWithError(("needs a virtual X display: " + error).c_str());
    // SkipWithError only marks the run as failed; the return is what leaves the function.
    return;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "eater-bench-render";
  std::filesystem::create_directories(data);
  {
    // The block ends the world first and then the window, both before the data folder is removed
    // below.
    Engine::GameWindow window({1280, 720, "Eater benchmark"});
    Engine::World world({data});
    window.Attach(world);
    BuildLevel(world, static_cast<int>(state.range(0)));
    window.PumpEvents(world);
    world.Step(3);
    Engine::RenderBackend& renderer = Engine::RenderSystem::Current().Backend();
    double frameSeconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      // The world is not stepped inside the loop, so each iteration draws the same scene.
      renderer.Render(world);
      frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Only the renderer's own preparation time becomes the benchmark's figure; the wall time
      // around Render goes to the separate frame counter.
      state.SetIterationTime(renderer.LastStats().prepareSeconds);
    }
    state.counters["frame ms"] = 1000.0 * frameSeconds / static_cast<double>(state.iterations());
    // These counts come from the last frame alone and are not averaged.
    const Engine::RenderStats stats = renderer.LastStats();
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshesDrawn;
    state.counters["pixels"] = stats.width * stats.height;
  }
  std::filesystem::remove_all(data);
}
// Manual time makes the library use the value given to SetIterationTime. The fixed 40 iterations
// keep the run short: a count chosen from the preparation time would ignore how long Mesa takes
// over each frame.
BENCHMARK(RenderLevel)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace
