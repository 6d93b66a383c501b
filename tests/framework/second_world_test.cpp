/*
 * Checks that state kept outside the world object, such as device facts, permissions, singletons,
 * random sequences, native messages and the log switch, does not leak from one world into the
 * next. Each test changes something in a first run, replaces the world through Restart or
 * RestartWithSeed, and then looks at what the second run sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"
#include "engine/log/log.h"
#include "framework/core/mono_singleton.h"
#include "framework/utility/random.h"
#include "tests/support/test_world.h"

class RunKeeper : public Framework::MonoSingleton<RunKeeper> {};

namespace {

// One process, two runs: what the first run did must not show in the second.
class SecondWorldTest : public Testing::TestWorld {
 protected:
  void RestartWithSeed(std::uint32_t seed) {
    // The old world has to be gone before the new one is built. Assigning the new world directly
    // would construct it first and destroy the old one afterwards, so the old teardown would run
    // after the new setup.
    world.reset();
    Engine::WorldSettings settings{data.Path(), 1.0f / 60.0f};
    settings.seed = seed;
    world = std::make_unique<Engine::World>(settings);
  }
  // Takes turns between the engine's generator and the framework's, giving 16 numbers in all, so a
  // seed that fails to reach either one shows up in the comparison.
  static std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) {
      out.push_back(Engine::Random::Range(0, 1 << 30));
      out.push_back(ZembraFramework::Utility::Random::GetRandom(1 << 30));
    }
    return out;
  }
};

TEST_F(SecondWorldTest, StartsWithTheMachinesReachabilityAndNoGrantedPermissions) {
  const Engine::NetworkReachability detected = Engine::Device::Detect().internetReachability;
  // Picks a value that is sure to differ from the detected one, whatever network the test machine
  // has; otherwise the check after the restart could pass without any reset.
  Engine::Device::Facts().internetReachability = detected == Engine::NetworkReachability::NotReachable
                                                     ? Engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                     : Engine::NetworkReachability::NotReachable;
  Engine::Permissions::Grant("android.permission.WRITE_EXTERNAL_STORAGE");
  Restart();
  EXPECT_EQ(Engine::Device::Facts().internetReachability, detected);
  EXPECT_FALSE(Engine::Permissions::HasUserAuthorizedPermission("android.permission.WRITE_EXTERNAL_STORAGE"));
}

TEST_F(SecondWorldTest, ASingletonDestroyedInTheFirstRunIsCreatedAgainInTheNext) {
  RunKeeper* first = RunKeeper::Instance();
  ASSERT_NE(first, nullptr);
  world->Destroy(&first->GetGameObject());
  Step();
  ASSERT_EQ(RunKeeper::Instance(), nullptr);  // quitting for the rest of this run
  Restart();
  RunKeeper* second = RunKeeper::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetGameObject().name, "Singleton of RunKeeper");
}

TEST_F(SecondWorldTest, TheSameSeedGivesTheSameSequenceWhateverTheLastRunDrew) {
  RestartWithSeed(42);
  const std::vector<int> first = Draws();
  Draws();  // the first run goes on drawing
  RestartWithSeed(42);
  EXPECT_EQ(Draws(), first);
  // Another seed must give other numbers, which rules out a sequence that is the same for every
  // seed.
  RestartWithSeed(43);
  EXPECT_NE(Draws(), first);
}

TEST_F(SecondWorldTest, TheNativeSideAndTheLogSwitchStartAfresh) {
  Engine::NativeBridge::RegisterClass(Engine::NativeClass("com.test.Leftover"));
  Engine::NativeBridge::SendMessage("receiver", "OnMessage", "stale", 5);
  Engine::Log::SetEnabled(false);
  Restart();
  EXPECT_FALSE(Engine::NativeBridge::HasClass("com.test.Leftover"));
  EXPECT_EQ(Engine::NativeBridge::PendingMessages(), 0u);
  EXPECT_TRUE(Engine::Log::Enabled());
}

}  // namespace
