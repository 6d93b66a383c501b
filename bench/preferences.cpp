// Targets: a cached read under 100 ns and within 2x of a bare std::unordered_map,
// a committed write under 50 us.
#include "engine/storage/preferences.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "bench/side_by_side.h"
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, filled like a played game's store.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern holds the path of the new folder
    // afterwards.
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    store = Engine::PreferenceStore::Open(folder);
    // With the two keys below, the store ends up holding 62.
    for (int i = 0; i < 60; ++i) store->SetInt("zb_key_" + std::to_string(i), i);
    store->SetInt("Level", 12);
    store->SetString("zembra_sdk_openid_uuid", "0123456789abcdef0123456789abcdef");
  }
  ~BenchStore() {
    // The store has to let go of its files before the folder is deleted under it; the error_code
    // overload keeps a failed removal from throwing out of the destructor.
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  fs::path folder;
  std::unique_ptr<Engine::PreferenceStore> store;
};

void BM_CachedGetInt(benchmark::State& state) {
  BenchStore bench;
  // DoNotOptimize keeps the compiler from dropping a read whose result nobody uses.
  for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt("Level", 0));
}
BENCHMARK(BM_CachedGetInt);

void BM_CachedGetIntThroughFacade(benchmark::State& state) {
  BenchStore bench;
  Engine::Preferences::Bind(bench.store.get());
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Preferences::GetInt("Level", 0));
  // Unbound while bench is still alive, since the facade was given a raw pointer to a store that
  // dies with it.
  Engine::Preferences::Bind(nullptr);
}
BENCHMARK(BM_CachedGetIntThroughFacade);

// The store's read and the facade's, each next to a bare map holding the same keys.
void CachedGetIntSideBySide(benchmark::State& state, bool throughFacade) {
  BenchStore bench;
  Engine::Preferences::Bind(bench.store.get());
  std::unordered_map<std::string, int> bare;
  for (const std::string& key : bench.store->Keys()) bare[key] = bench.store->GetInt(key);
  // Built once out here, so the baseline's lookups don't pay for making a std::string from a
  // literal.
  const std::string level = "Level";
  auto project = [&] {
    benchmark::DoNotOptimize(throughFacade ? Engine::Preferences::GetInt("Level", 0) : bench.store->GetInt("Level", 0));
  };
  auto baseline = [&] {
    const auto it = bare.find(level);
    benchmark::DoNotOptimize(it != bare.end() ? it->second : 0);
  };
  // One iteration is a whole measurement: 7 rounds (Measure's default) of 200000 calls for each
  // side, 1.4 million in all. That is why the captures below ask for a single iteration, and why
  // the counters, not the benchmark's own time, give the cost per read.
  for (auto _ : state) SideBySide::Report(state, SideBySide::Measure(project, baseline, 200000));
  Engine::Preferences::Bind(nullptr);
}
BENCHMARK_CAPTURE(CachedGetIntSideBySide, store, false)->Iterations(1);
BENCHMARK_CAPTURE(CachedGetIntSideBySide, facade, true)->Iterations(1);

void BM_CachedGetString(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetString("zembra_sdk_openid_uuid"));
}
BENCHMARK(BM_CachedGetString);

void BM_SetInt(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    // Counts up from 1, so no write repeats the value stored by the one before.
    if (!bench.store->SetInt("MoneyAmount", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
  BenchStore bench;
  std::string value = "2024-01-01 12:00:00";
  for (auto _ : state) {
    // Overwrites just the last character with a digit, for example '4' for a count of 1234, so the
    // text stays 19 characters long.
    value.back() = static_cast<char>('0' + state.iterations() % 10);
    if (!bench.store->SetString("LastLaunchGameTime", value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

}  // namespace
