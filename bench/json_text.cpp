// Reading JSON through the engine's bounded parse against the library's own
// parse, on a generated level scene (the largest JSON the game reads).
#include "engine/scene/json_text.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

}  // namespace
