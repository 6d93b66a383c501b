// Loading a level: the first level scene with 10,000 or 100,000 extra items in
// its file (laid out as the scene generator lays out its own: an item object, a
// child body with a mesh and a box collider on the edible layer), from the load
// request to the end of the first frame, whose physics step builds every
// collider. The baseline is the first level as shipped, the ratio the cost of
// the extra items against it. Cold: the file read and parsed (once); warm: the
// parsed file kept, as a second load of the level keeps it, medians of five in
// turns with the baseline. Targets: at most 100 ms at +10,000, 1 s at +100,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/game_registration.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kEdibleLayer = 8;
constexpr float kField = 38;

nlohmann::json Vec(float x, float y, float z) { return nlohmann::json::array({x, y, z}); }

// Level1 with count extra items under one root, written below root as a scene.
std::string WriteLevel(const std::filesystem::path& root, int count) {
  const auto file = Engine::Resources::Find("Scenes/Level1", {".scene"});
  const auto bytes = file ? Engine::ReadFileBytes(*file) : std::nullopt;
  if (!bytes) throw std::runtime_error("Scenes/Level1 not found");
  nlohmann::json scene = nlohmann::json::parse(bytes->begin(), bytes->end());
  nlohmann::json items = nlohmann::json::array();
  std::uint32_t seed = 2026;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    const float edge = i % 5 == 0 ? 0.02f : 0.2f + next() * 0.4f;
    nlohmann::json mesh = {{"type", "MeshRenderer"},
                           {"fields", {{"mesh", "Cube"}, {"sharedMaterial", {{"color", {0.9, 0.5, 0.3, 1}}}}}}};
    nlohmann::json body = {{"name", "Body"},
                           {"layer", kEdibleLayer},
                           {"scale", Vec(edge, edge, edge)},
                           {"components", nlohmann::json::array({mesh, {{"type", "BoxCollider"}}})}};
    items.push_back({{"name", "Extra " + std::to_string(i)},
                     {"position", Vec(next() * 2 * kField - kField, edge * 0.5f + 0.1f, next() * 2 * kField - kField)},
                     {"rotation", Vec(0, next() * 360, 0)},
                     {"children", nlohmann::json::array({body})}});
  }
  scene["objects"].push_back({{"name", "Extra Items"}, {"children", std::move(items)}});
  const std::string name = "Level1Plus" + std::to_string(count);
  std::filesystem::create_directories(root / "Scenes");
  std::ofstream(root / "Scenes" / "Blank.scene") << R"({"objects": []})";
  std::ofstream(root / "Scenes" / (name + ".scene")) << scene.dump();
  return name;
}

struct Loader {
  Testing::TempDir data, assets;
  std::unique_ptr<Engine::World> world;

  Loader() {
    Engine::Log::SetStandardErrorSink(false);
    RegisterGameComponents();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    Engine::Resources::AddRoot(assets.Path());
    Engine::Preferences::SetFloat("Time", 1e6f);
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    world->Step();
  }
  ~Loader() { Engine::Resources::RemoveRoot(assets.Path()); }

  // From the request to the end of the first frame of the scene; ns of this thread.
  // Each load starts from a blank scene: unloading the one before is timed apart.
  double Load(const std::string& scene) {
    unload[current].push_back(Time("Blank"));
    current = scene;
    return Time(scene);
  }
  double Time(const std::string& scene) {
    const double start = SideBySide::ThreadNanos();
    world->LoadSceneNow(scene);
    world->Step();
    return SideBySide::ThreadNanos() - start;
  }
  std::string current;
  std::map<std::string, std::vector<double>> unload;  // by the scene left
};

void LevelLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Loader loader;
  const std::string big = WriteLevel(loader.assets.Path(), count);
  double cold = 0;
  std::vector<double> project, baseline;
  for (auto _ : state) {
    loader.Load("Level1");
    cold = loader.Load(big);
    loader.unload.clear();
    for (int round = 0; round < 5; ++round) {
      if (round % 2 == 0) {
        project.push_back(loader.Load(big));
        baseline.push_back(loader.Load("Level1"));
      } else {
        baseline.push_back(loader.Load("Level1"));
        project.push_back(loader.Load(big));
      }
    }
  }
  const SideBySide::Figures warm{SideBySide::Median(project), SideBySide::Median(baseline)};
  state.counters["cold_ms"] = cold / 1e6;
  state.counters["project_ms"] = warm.project / 1e6;
  state.counters["baseline_ms"] = warm.baseline / 1e6;
  state.counters["ratio"] = warm.Ratio();
  state.counters["extra_us/item"] = (warm.project - warm.baseline) / 1e3 / count;
  // Leaving each for the blank scene.
  state.counters["unload_ms"] = SideBySide::Median(loader.unload[big]) / 1e6;
  state.counters["baseline_unload_ms"] = SideBySide::Median(loader.unload["Level1"]) / 1e6;
}
BENCHMARK(LevelLoad)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
