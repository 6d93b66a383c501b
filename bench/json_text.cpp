// Reading JSON through the engine's bounded parse against the library's own
// parse, on a generated level scene (the largest JSON the game reads).
#include "engine/scene/json_text.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bench/side_by_side.h"
#include "engine/scene/scene_data.h"

namespace {

std::string LevelScene() {
  std::ifstream in(ZEMBRA_GENERATED_ASSETS_DIR "/Scenes/Level2.scene");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void LibraryParse(benchmark::State& state) {
  const std::string text = LevelScene();
  if (text.empty()) state.SkipWithError("no generated level scene");
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LibraryParse)->Unit(benchmark::kMicrosecond);

void BoundedParse(benchmark::State& state) {
  const std::string text = LevelScene();
  if (text.empty()) state.SkipWithError("no generated level scene");
  for (auto _ : state) benchmark::DoNotOptimize(Engine::ParseJson<nlohmann::json>(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BoundedParse)->Unit(benchmark::kMicrosecond);

// A scene file read into the engine's own parsed form (checked, bounded, plain
// data) next to the library building its own value of the same text.
void SceneFileParse(benchmark::State& state) {
  const std::string text = LevelScene();
  if (text.empty()) state.SkipWithError("no generated level scene");
  for (auto _ : state) {
    const SideBySide::Figures f =
        SideBySide::Measure([&] { benchmark::DoNotOptimize(Engine::SceneData::Parse(text, "Level2")); },
                            [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }, 5);
    state.counters["ratio"] = f.Ratio();
    state.counters["project_us"] = f.project / 1e3;
    state.counters["baseline_us"] = f.baseline / 1e3;
    state.counters["bytes"] = static_cast<double>(text.size());
  }
}
BENCHMARK(SceneFileParse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
