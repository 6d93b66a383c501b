#include <benchmark/benchmark.h>

#include <sstream>

#include "app/bot/playthrough.h"
#include "tests/support/temp_dir.h"

namespace {

// `eater play --headless --levels 3` from a fresh install, at the default frame
// delta: the wall time of the whole playthrough, start-up included.
void BM_PlaythroughThreeLevels(benchmark::State& state) {
  for (auto _ : state) {
    Testing::TempDir data;
    Bot::PlaythroughOptions options;
    options.levels = 3;
    options.seed = 7;
    options.dataDir = data.Path();
    std::ostringstream out, err;
    if (Bot::RunPlaythrough(options, out, err) != 0) state.SkipWithError("the playthrough did not finish");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PlaythroughThreeLevels)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
