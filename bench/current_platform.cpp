// The platform lookup every service makes (some every frame), in a level with
// 8,000 objects: the facade's held reference against finding the SDK's root
// object by name.
#include "sdk/core/current_platform.h"

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "tests/support/temp_dir.h"

namespace {

class Platform : public ZembraSDK::ZBSDKBase {};

constexpr int kObjects = 8000;

void PlatformLookup(benchmark::State& state, bool byName) {
  Engine::Log::SetStandardErrorSink(false);
  Testing::TempDir data;
  Engine::World world({data.Path()});
  for (int i = 0; i < kObjects; ++i) world.CreateObject("Item");
  // Created last, as start-up does after the scene's objects.
  ZembraSDK::ZBSDKManager::Instance()._SDK = world.CreateObject("ZembraSDK")->AddComponent<Platform>();
  for (auto _ : state) {
    ZembraSDK::ZBSDKBase* platform = nullptr;
    if (byName) {
      Engine::GameObject* root = world.Find("ZembraSDK");
      platform = root ? root->GetComponent<ZembraSDK::ZBSDKBase>() : nullptr;
    } else {
      platform = ZembraSDK::CurrentPlatform();
    }
    if (!platform) state.SkipWithError("no platform");
    benchmark::DoNotOptimize(platform);
  }
}

void HeldReference(benchmark::State& state) { PlatformLookup(state, false); }
BENCHMARK(HeldReference)->Unit(benchmark::kNanosecond);

void FoundByName(benchmark::State& state) { PlatformLookup(state, true); }
BENCHMARK(FoundByName)->Unit(benchmark::kMicrosecond);

}  // namespace
