// The scenario runner's cost: a whole headless run of the sandbox level.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "engine/log/log.h"
#include "tests/support/temp_dir.h"

namespace {

// 600 frames of the first level from start-up to exit, output discarded.
void BM_Level1SixHundredFrames(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  Testing::TempDir data;
  for (auto _ : state) {
    Scenario::ScenarioOptions options;
    options.scene = "Level1";
    options.boot.dataDir = data.Path();
    std::ostringstream out, err;
    if (Scenario::RunScenario(options, out, err) != 0) {
      state.SkipWithError("the run failed");
      return;
    }
  }
}
BENCHMARK(BM_Level1SixHundredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
