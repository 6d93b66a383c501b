// Cost of one write through the storage wrapper as the archive pool grows.
// On Android the pool is never uploaded, so every new key makes each later
// write rewrite a longer pool text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/temp_dir.h"

namespace {

void WrapperSetIntWithPooledKeys(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  Testing::TempDir data;
  Engine::World world({data.Path()});
  auto& storage = ZembraSDK::StoragerManager::Instance();
  auto& archives = ZembraSDK::ArchivesManager::Instance();
  for (const auto& c : std::vector<ZembraSDK::Category>(archives.Pool())) archives.DeleteKey(c.k);
  const int pooled = static_cast<int>(state.range(0));
  for (int i = 0; i < pooled; ++i) storage.SetInt("key" + std::to_string(i), i);
  int value = 0;
  for (auto _ : state) storage.SetInt(storage.zb_login_times, ++value);
}
BENCHMARK(WrapperSetIntWithPooledKeys)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
