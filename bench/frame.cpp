// Frame overhead of the engine loop with many components that update every frame.
// The counting allocator below pairs malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/support/temp_dir.h"

namespace {

std::atomic<long> allocations{0};

// The cheapest possible update, so that the measured time is the loop's own cost; DoNotOptimize
// keeps the body from being empty.
class Empty : public Engine::Component {
 public:
  void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

void FrameWithComponents(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  Testing::TempDir data;
  Engine::World world({data.Path()});
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("o")->AddComponent<Empty>();
  world.Step(3);  // started, steady state
  // Taken after set-up and the first three steps, so their allocations stay out of the per-frame
  // figure.
  const long before = allocations.load();
  for (auto _ : state) world.Step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
  // An inverted rate is time per item: a 500 µs frame with 10,000 components shows as 50 ns. It is
  // set after the loop, when the iteration count is final.
  state.counters["per component"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Replaces the global operator for the whole program, so allocations inside the engine are counted
// too.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would look like a failure here, so at least one
  // byte is requested.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
