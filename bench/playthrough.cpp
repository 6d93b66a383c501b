// The counting allocator below pairs malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "app/bot/playthrough.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counts every allocation of the process, so the benchmark can tell which frames allocate.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// `eater play --headless --levels 3` from a fresh install, at the default frame
// delta: the wall time of the whole playthrough, start-up included, and how
// many of its frames allocate at all. The bot's own moves between frames are not
// frames of the game and are left out.
void BM_PlaythroughThreeLevels(benchmark::State& state) {
  long long frames = 0, allocatingFrames = 0, frameAllocations = 0;
  for (auto _ : state) {
    Testing::TempDir data;
    Bot::PlaythroughOptions options;
    options.levels = 3;
    options.seed = 7;
    options.dataDir = data.Path();
    long long seen = 0;
    options.beforeFrame = [&] { seen = allocations.load(); };
    options.afterFrame = [&] {
      const long long now = allocations.load();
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
