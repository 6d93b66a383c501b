#include "app/bot/playthrough.h"

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/allocation_count.h"
#include "tests/support/temp_dir.h"

namespace {

// `eater play --headless --levels 3` from a fresh install, at the default frame
// delta: the wall time of the whole playthrough, start-up included, and how
// many of its frames allocate at all, Bullet's allocations included. The bot's
// own moves between frames are not frames of the game and are left out.
void BM_PlaythroughThreeLevels(benchmark::State& state) {
  BenchAllocations::CountBullet();
  long long frames = 0, allocatingFrames = 0, frameAllocations = 0;
  for (auto _ : state) {
    Testing::TempDir data;
    Bot::PlaythroughOptions options;
    options.levels = 3;
    options.boot.seed = 7;
    options.boot.dataDir = data.Path();
    long long seen = 0;
    options.beforeFrame = [&] { seen = BenchAllocations::Count(); };
    options.afterFrame = [&] {
      const long long now = BenchAllocations::Count();
      ++frames;
      if (now != seen) {
        ++allocatingFrames;
        frameAllocations += now - seen;
      }
    };
    std::ostringstream out, err;
    if (Bot::RunPlaythrough(options, out, err) != 0) state.SkipWithError("the playthrough did not finish");
    benchmark::DoNotOptimize(out);
  }
  state.counters["frames"] = static_cast<double>(frames) / state.iterations();
  state.counters["allocatingFrames"] = static_cast<double>(allocatingFrames) / state.iterations();
  state.counters["allocationsInFrames"] = static_cast<double>(frameAllocations) / state.iterations();
}
BENCHMARK(BM_PlaythroughThreeLevels)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
