// The renderer's processor time for a level of 10,000 items at 1280×720, on
// Mesa's software renderer under a virtual display, next to a plain OpenGL 3.3
// program drawing the same objects with the same instanced draw calls. Mesa
// does the GPU's work on the processor, much of it inside the draw calls; the
// figures are each side's own part (for the renderer: walking the scene,
// batching, sorting, the UI walk, as the backend measures it; for the
// baseline: building its instance data), taken in turns in one run so both
// see the same machine. "frame ms" is the renderer's whole frame with Mesa's
// work. Run with shadows off and on, steady and with some items moving each
// frame; medians of five rounds, each side's ten frames in turns. Level1 reports
// its draw calls. "allocations" counts the renderer's heap allocations per
// frame (none are expected).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/side_by_side.h"
#include "bench/window/raw_instanced_scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/window/game_window.h"
#include "engine/window/primitive_mesh.h"
#include "game/game_registration.h"
#include "tools/xvfb_display.h"

namespace {

const Engine::Vector3 kEye{0, 40, -60};
const Engine::Vector3 kLook{35, 0, 0};

// The level's objects, also as the flat list the baseline draws.
std::vector<Bench::RawInstancedScene::Object> BuildLevel(Engine::World& world, int items) {
  std::vector<Bench::RawInstancedScene::Object> flat;
  Engine::GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  cameraObject->GetTransform().SetLocalPosition(kEye);
  cameraObject->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(kLook));

  Engine::GameObject* ground = world.CreateObject("Ground");
  ground->GetTransform().SetLocalScale({200, 1, 200});
  auto* groundRenderer = ground->AddComponent<Engine::MeshRenderer>();
  groundRenderer->EditSharedMaterial([](Engine::Material& m) { m.mainTexture = "Textures/Grass"; });
  flat.push_back({{}, {}, {200, 1, 200}, {1, 1, 1, 1}, static_cast<int>(Engine::PrimitiveType::Cube), false});

  const char* meshes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
  const Engine::Color colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1},
                                   {0.5f, 0.3f, 0.8f, 1}, {0.9f, 0.5f, 0.7f, 1}, {0.3f, 0.8f, 0.4f, 1}};
  Engine::GameObject* holder = world.CreateObject("Items");
  const int side = 100;
  for (int i = 0; i < items; ++i) {
    Engine::GameObject* item = world.CreateObject("Item", &holder->GetTransform());
    Engine::Transform& t = item->GetTransform();
    t.SetLocalPosition({static_cast<float>(i % side) - side / 2.0f, 0.5f, static_cast<float>(i / side) - side / 2.0f});
    t.SetLocalRotation(Engine::Quaternion::Euler({0, static_cast<float>(i * 37 % 360), 0}));
    t.SetLocalScale(Engine::Vector3{0.4f, 0.4f, 0.4f} * (1.0f + static_cast<float>(i % 3) * 0.3f));
    auto* renderer = item->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(meshes[i % 4]);
    renderer->EditSharedMaterial([&](Engine::Material& m) { m.color = colours[i % 6]; });
    flat.push_back({t.LocalPosition(), t.LocalRotation(), t.LocalScale(), colours[i % 6], i % 4, false});
  }
  // A few faded objects, as between the camera and the eater.
  for (int i = 0; i < 20; ++i) {
    auto* renderer = holder->GetTransform().GetChild(i * 7)->GetGameObject().GetComponent<Engine::MeshRenderer>();
    renderer->GetMaterial().EnableKeyword("_ALPHABLEND_ON");
    renderer->GetMaterial().color.a = 0.5f;
    flat[static_cast<size_t>(1 + i * 7)].faded = true;
    flat[static_cast<size_t>(1 + i * 7)].color.a = 0.5f;
  }
  return flat;
}

// A window on a virtual display of its own with a world attached; skips the benchmark without one.
struct Stage {
  std::unique_ptr<Tools::XvfbDisplay> display;
  std::filesystem::path data = std::filesystem::temp_directory_path() / "eater-bench-render";
  std::unique_ptr<Engine::GameWindow> window;
  std::unique_ptr<Engine::World> world;

  bool Open(benchmark::State& state) {
    Engine::Log::SetStandardErrorSink(false);
    std::string error;
    display = Tools::XvfbDisplay::Start(error);
    if (!display) {
      state.SkipWithError(("needs a virtual X display: " + error).c_str());
      return false;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(data);
    window = std::make_unique<Engine::GameWindow>(Engine::WindowOptions{1280, 720, "Eater benchmark"});
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data});
    window->Attach(*world);
    return true;
  }
  ~Stage() {
    world.reset();
    window.reset();
    std::filesystem::remove_all(data);
  }
};

void SetShadows(bool on) {
  Engine::QualitySettings::Current().values.shadows = on ? Engine::ShadowQuality::All : Engine::ShadowQuality::Disable;
}

// Arguments: items, shadows (0 or 1), items moved before each frame.
void RenderLevel(benchmark::State& state) {
  Stage stage;
  if (!stage.Open(state)) return;
  Engine::World& world = *stage.world;
  SetShadows(state.range(1) != 0);
  Bench::RawInstancedScene baseline(BuildLevel(world, static_cast<int>(state.range(0))));
  stage.window->PumpEvents(world);
  world.Step(3);
  Engine::RenderBackend& renderer = Engine::RenderSystem::Current().Backend();
  Engine::Transform& items = world.Find("Items")->GetTransform();
  const int moving = std::min(static_cast<int>(state.range(2)), items.ChildCount());
  double frameSeconds = 0;
  long long allocations = 0, frames = 0, tick = 0;
  // Ten frames of the renderer's own time, in seconds each.
  const auto project = [&] {
    double own = 0;
    for (int i = 0; i < 10; ++i) {
      // The moved items bob, as eaten or pushed ones would.
      for (int k = 0; k < moving; ++k) {
        Engine::Transform& t = *items.GetChild((k * 97) % items.ChildCount());
        Engine::Vector3 p = t.LocalPosition();
        p.y = 0.5f + 0.01f * static_cast<float>(++tick % 7);
        t.SetLocalPosition(p);
      }
      const auto start = std::chrono::steady_clock::now();
      const long long before = BenchAllocations::Count();
      renderer.Render(world);
      allocations += BenchAllocations::Count() - before;
      frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      own += renderer.LastStats().prepareSeconds;
      ++frames;
      glFinish();
    }
    return own / 10;
  };
  const auto raw = [&] {
    double own = 0;
    for (int i = 0; i < 10; ++i) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      own += baseline.Draw(1280, 720, kEye, Engine::Quaternion::Euler(kLook), 60);
      glFinish();
    }
    return own / 10;
  };
  renderer.Render(world);  // the first frame reads everything and sizes the buffers
  std::vector<double> projectSeconds, baselineSeconds;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      const auto [p, b] = SideBySide::InTurns(round, project, raw);
      projectSeconds.push_back(p);
      baselineSeconds.push_back(b);
    }
  }
  const SideBySide::Figures f{SideBySide::Median(projectSeconds), SideBySide::Median(baselineSeconds)};
  state.SetIterationTime(f.project);
  state.counters["renderer ms"] = 1000.0 * f.project;
  state.counters["baseline ms"] = 1000.0 * f.baseline;
  state.counters["ratio"] = f.Ratio();
  state.counters["frame ms"] = 1000.0 * frameSeconds / static_cast<double>(frames);
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(frames);
  const Engine::RenderStats stats = renderer.LastStats();
  state.counters["draw calls"] = stats.drawCalls;
  state.counters["baseline draw calls"] = baseline.DrawCalls();
  state.counters["meshes"] = stats.meshesDrawn;
}
BENCHMARK(RenderLevel)
    ->ArgNames({"items", "shadows", "moving"})
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({10000, 0, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The first level as the game loads it, with shadows: what its frames cost in draw calls.
void RenderLevel1(benchmark::State& state) {
  Stage stage;
  if (!stage.Open(state)) return;
  RegisterGameComponents();
  Engine::World& world = *stage.world;
  SetShadows(true);
  world.LoadSceneNow("Level1");
  for (int i = 0; i < 5; ++i) {
    stage.window->PumpEvents(world);
    world.Step();
  }
  Engine::RenderBackend& renderer = Engine::RenderSystem::Current().Backend();
  double rendererSeconds = 0;
  for (auto _ : state) {
    renderer.Render(world);
    rendererSeconds += renderer.LastStats().prepareSeconds;
    state.SetIterationTime(renderer.LastStats().prepareSeconds);
  }
  state.counters["renderer ms"] = 1000.0 * rendererSeconds / static_cast<double>(state.iterations());
  const Engine::RenderStats stats = renderer.LastStats();
  state.counters["draw calls"] = stats.drawCalls;
  state.counters["meshes"] = stats.meshesDrawn;
  state.counters["ui elements"] = stats.uiElementsDrawn;
}
BENCHMARK(RenderLevel1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
