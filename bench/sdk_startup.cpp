// Main-thread cost of the SDK start-up, from Init to InitComplete, when every
// gate is skipped and the native side already holds the login data: the time
// the loading scene's first frame spends in the SDK.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/login_reply_sample.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace {

using ZembraSDK::ZBSDKManager;

void InitToInitComplete(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(getenv("BENCH_LOG") != nullptr);
  ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
  static int completes = 0;
  static const int subscription = ZembraSDK::SDKEvent::InitComplete.Subscribe([] { ++completes; });
  benchmark::DoNotOptimize(subscription);
  Testing::TempDir data;
  data.Write(ZembraSDK::DesktopNativeSdk::LoginDataFile, ZembraSDK::Samples::FullLoginReply);
  std::unique_ptr<Engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh app run each time: a new world on the same data folder.
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    ZembraSDK::DesktopNativeSdk::Install();
    // The store's first write after opening waits for the disk (see the benchmark
    // below); the game has written its own preferences by the time the SDK starts.
    Engine::Preferences::SetInt("bench_warm", 1);
    const int before = completes;
    state.ResumeTiming();
    ZBSDKManager::Instance().Init();
    if (completes != before + 1) state.SkipWithError("the chain did not reach InitComplete within Init");
  }
  world.reset();
}
BENCHMARK(InitToInitComplete)->Unit(benchmark::kMicrosecond);

// For comparison: the first preference write after the store opens, which
// syncs the new write-ahead log to disk.
void FirstPreferenceWriteAfterOpen(benchmark::State& state) {
  Testing::TempDir data;
  std::unique_ptr<Engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    state.ResumeTiming();
    Engine::Preferences::SetInt("x", 1);
  }
  world.reset();
}
BENCHMARK(FirstPreferenceWriteAfterOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
