// A level in play: the first level scene with its own items plus 10,000 extra
// edible items, the level started, the eater running in a wide circle and
// swallowing what it meets. One iteration is one whole frame (game, physics,
// triggers, UI). Targets: a frame's 99th percentile within 5× its median, no
// allocation in a frame that swallows nothing once warm, a swallow allocating little
// (the item's name). Bullet's allocations count too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/side_by_side.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/eating/items_manager.h"
#include "game/eating/objects_detector.h"
#include "game/game_registration.h"
#include "game/level/game_manager.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kExtraItems = 10000;
constexpr float kField = 38;
constexpr int kEdibleLayer = 8;

struct PlayedLevel {
  Testing::TempDir data;
  std::unique_ptr<Engine::World> world;
  ObjectsDetector* detector = nullptr;
  float angle = 0;

  PlayedLevel() {
    BenchAllocations::CountBullet();
    Engine::Log::SetStandardErrorSink(false);
    RegisterGameComponents();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    // A limit that outlasts the run: the countdown must not end the level.
    Engine::Preferences::SetFloat("Time", 1e6f);
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    world->Step();
    world->LoadSceneNow("Level1");
    AddItems();
    world->Step();
    detector = world->FindFirst<ObjectsDetector>();
    world->FindFirst<GameManager>()->StartGame();
    Steer().PointerDown({960, 540});
    world->Step();
  }

  // Full-point snacks and crumbs over the whole field, each an item with a child
  // collider on the edible layer, as the level's own.
  void AddItems() {
    Engine::GameObject* extra = world->CreateObject("Extra Items");
    std::uint32_t seed = 2026;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kExtraItems; ++i) {
      Engine::GameObject* item = world->CreateObject("Extra " + std::to_string(i), &extra->GetTransform());
      const float edge = i % 5 == 0 ? 0.02f : 0.2f + next() * 0.4f;
      // Clear of the ground, as the level scenes lay items out.
      item->GetTransform().SetLocalPosition(
          {next() * 2 * kField - kField, edge * 0.5f + 0.1f, next() * 2 * kField - kField});
      Engine::GameObject* body = world->CreateObject("Body", &item->GetTransform());
      body->SetLayer(kEdibleLayer);
      body->AddComponent<Engine::BoxCollider>()->size = {edge, edge, edge};
    }
  }

  Engine::ScriptedInputBackend& Steer() { return *world->Input().Scripted(); }

  // The stick held at a slowly turning angle: the eater runs a wide circle.
  void Frame() {
    angle += 0.01f;
    Steer().PointerMove({960 + 100 * std::cos(angle), 540 + 100 * std::sin(angle)});
    world->Step();
  }
};

// The median and the 99th percentile of the frames' times, and their ratio.
void ReportSpread(benchmark::State& state, std::vector<double> micros, const std::string& prefix) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const double p50 = micros[micros.size() / 2];
  const double p99 = micros[micros.size() * 99 / 100];
  state.counters[prefix + "p50_us"] = p50;
  state.counters[prefix + "p99_us"] = p99;
  state.counters[prefix + "p99/p50"] = p50 > 0 ? p99 / p50 : 0;
}

void BM_LevelFrameEatingWithTenThousandExtraItems(benchmark::State& state) {
  PlayedLevel level;
  for (int i = 0; i < 120; ++i) level.Frame();  // warm: pools, caches and lists at size
  const std::vector<std::string>& names = ItemsManager::Instance()->collectedItemsName;
  const size_t eatenBefore = names.size();
  const long long before = BenchAllocations::Count();
  // Frames that swallowed nothing are told apart: the target allows allocations only to swallows.
  long long quietFrameAllocs = 0;
  // Each frame's own time, for its spread: the target is a p99 within 5x the p50. Wall time,
  // and this thread's CPU time, which other processes on a shared machine do not stretch.
  std::vector<double> frameMicros, frameCpuMicros;
  frameMicros.reserve(static_cast<size_t>(state.max_iterations));
  frameCpuMicros.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const long long frameStart = BenchAllocations::Count();
    const size_t namesBefore = names.size();
    const double cpuStarted = SideBySide::ThreadNanos();
    const auto started = std::chrono::steady_clock::now();
    level.Frame();
    frameMicros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    frameCpuMicros.push_back((SideBySide::ThreadNanos() - cpuStarted) / 1000);
    if (names.size() == namesBefore) quietFrameAllocs += BenchAllocations::Count() - frameStart;
  }
  ReportSpread(state, frameMicros, "");
  ReportSpread(state, frameCpuMicros, "cpu_");
  const long long allocs = BenchAllocations::Count() - before;
  const size_t eaten = names.size() - eatenBefore;
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["eaten/frame"] = benchmark::Counter(static_cast<double>(eaten), benchmark::Counter::kAvgIterations);
  state.counters["allocs/swallow"] = eaten ? static_cast<double>(allocs) / static_cast<double>(eaten) : 0.0;
  state.counters["allocs in frames without a swallow"] = static_cast<double>(quietFrameAllocs);
  state.counters["count"] = level.detector->itemsCount;
}
BENCHMARK(BM_LevelFrameEatingWithTenThousandExtraItems)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
