// Cost of writes through the storage wrapper as the archive pool grows. On
// Android the pool is never uploaded, so it only grows. Targets: one write
// under 100 µs at 1,000 pooled keys and at 10,000 within 1.2× of that; a frame
// with one write at 10,000 pooled under 1 ms; a frame writing 100 keys at 1,000
// pooled under 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/core/framework_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/temp_dir.h"

namespace {

using ZembraFramework::FrameworkEvent;

// A world whose archive pool holds `pooled` keys, already stored.
struct PooledStore {
  Testing::TempDir data;
  Engine::World world{{data.Path()}};
  ZembraSDK::StoragerManager& storage = ZembraSDK::StoragerManager::Instance();
  ZembraSDK::ArchivesManager& archives = ZembraSDK::ArchivesManager::Instance();

  explicit PooledStore(int pooled) {
    // "key0" is pooled even when nothing else is.
    Engine::Log::SetStandardErrorSink(false);
    archives.Init();
    for (const auto& c : std::vector<ZembraSDK::Category>(archives.Pool())) archives.DeleteKey(c.k);
    for (int i = 0; i < std::max(pooled, 1); ++i) storage.SetInt("key" + std::to_string(i), i);
    EndFrame();
  }
  // What the frame's late update does for the pool.
  static void EndFrame() { FrameworkEvent::MonoLateUpdate.Raise(); }
};

// One write of a pooled key: the committed local value and the pool entry.
void WrapperSetIntWithPooledKeys(benchmark::State& state) {
  PooledStore store(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) store.storage.SetInt("key0", ++value);
}
BENCHMARK(WrapperSetIntWithPooledKeys)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same write at 10,000 pooled keys next to 1,000: one world at a time, so
// the two stores take turns, built afresh for each of five rounds; medians.
void WriteAtTenThousandPooledNextToOneThousand(benchmark::State& state) {
  constexpr int kWrites = 2000;
  auto perWrite = [](int pooled) {
    PooledStore store(pooled);
    int value = 0;
    auto write = [&] { store.storage.SetInt("key0", ++value); };
    return SideBySide::NanosPerOp(write, kWrites);
  };
  for (auto _ : state) {
    std::vector<double> large, small;
    for (int round = 0; round < 5; ++round) {
      const auto [l, s] = SideBySide::InTurns(
          round, [&] { return perWrite(10000); }, [&] { return perWrite(1000); });
      large.push_back(l);
      small.push_back(s);
    }
    SideBySide::Report(state, {SideBySide::Median(large), SideBySide::Median(small)});
  }
}
BENCHMARK(WriteAtTenThousandPooledNextToOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame with one write: the write and the pool text stored at the frame's end.
void FrameWithOneWrite(benchmark::State& state) {
  PooledStore store(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    store.storage.SetInt("key0", ++value);
    PooledStore::EndFrame();
  }
}
BENCHMARK(FrameWithOneWrite)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame that writes 100 pooled keys.
void FrameWriting100Keys(benchmark::State& state) {
  PooledStore store(static_cast<int>(state.range(0)));
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i * 7));
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) store.storage.SetInt(key, value);
    PooledStore::EndFrame();
  }
}
BENCHMARK(FrameWriting100Keys)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
