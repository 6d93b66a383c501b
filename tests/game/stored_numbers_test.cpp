// Stored game numbers the game cannot use (from a damaged store or a cloud
// archive download, which writes any key it holds) are logged and brought into
// range where they are used as levels, prices, counts and sizes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "game/coins/coins_manager.h"
#include "game/level/loading.h"
#include "game/upgrades/upgrade_manager.h"
#include "tests/game/game_level_test.h"

namespace {

using Engine::Preferences;

class StoredNumbers : public Testing::GameLevelTest {
 protected:
  bool Logged(const std::string& key, const std::string& value) const {
    const std::string line = "ZB.stored \"" + key + "\" = " + value + " is out of range";
    // rfind with position 0 tests the start alone, so a log line may carry more text after these
    // words and still match.
    for (const std::string& text : log.Texts())
      if (text.rfind(line, 0) == 0) return true;
    return false;
  }
};

TEST_F(StoredNumbers, TheLoadingSceneStartsTheFirstLevelForALevelWithoutAScene) {
  // Both ends of int, a small negative and a positive number with no scene of its own: each must
  // land on build index 1.
  for (const int level : {INT_MAX, -1, INT_MIN, 5000}) {
    SCOPED_TRACE(level);
    log.Clear();
    Preferences::SetInt("Level", level);
    world->LoadSceneNow("Loading");
    // The cap of 200 frames turns a scene that does not arrive into a failure at the next line
    // instead of an endless loop.
    for (int frames = 0; world->ActiveScene().buildIndex != 1 && frames < 200; ++frames) Step();
    ASSERT_EQ(world->ActiveScene().buildIndex, 1);
    EXPECT_EQ(world->FindFirst<GameManager>()->levelText->text, "关卡 1");
    EXPECT_TRUE(Logged("Level", std::to_string(level)));
    // The loading object outlives the scene it came with.
    if (Loading* loading = world->FindFirst<Loading>()) world->Destroy(&loading->GetGameObject());
    Step();
  }
}

TEST_F(StoredNumbers, ALevelSceneWithTheLargestLevelCaptionsAndAdvancesFromTheFirst) {
  // Adding one to INT_MAX for the caption would overflow, so the level falls back to index 0,
  // which is captioned 1.
  LoadLevel(INT_MAX, 1);
  EXPECT_EQ(manager->currentLevelno, 0);
  EXPECT_EQ(manager->levelText->text, "关卡 1");
  manager->Next();
  EXPECT_EQ(Preferences::GetInt("Level", -1), 1);
}

TEST_F(StoredNumbers, PricesAndCoinsStayWithinTheirRangeAndSumsDoNotWrap) {
  Preferences::SetInt("MoneyAmount", INT_MAX);
  Preferences::SetInt("SizePrice", INT_MAX);
  Preferences::SetInt("TimePrice", -50);
  LoadLevel(0);
  UpgradeManager* upgrades = world->FindFirst<UpgradeManager>();
  ASSERT_NE(upgrades, nullptr);
  EXPECT_EQ(upgrades->sizePrice, UpgradeManager::SizePriceCap);
  EXPECT_EQ(upgrades->timePrice, 0);
  EXPECT_TRUE(Logged("SizePrice", std::to_string(INT_MAX)));
  CoinsManager* coins = CoinsManager::Instance();
  ASSERT_NE(coins, nullptr);
  // The balance is already INT_MAX, so a plain sum would wrap; it stays at the top instead.
  coins->AddMoney(2000);
  EXPECT_EQ(coins->collectedMoney, INT_MAX);
  // The purchase takes the capped price, not the stored INT_MAX, which would bring the balance
  // down to 0.
  upgrades->SizeUp();
  EXPECT_EQ(coins->collectedMoney, INT_MAX - UpgradeManager::SizePriceCap);
  EXPECT_TRUE(Preferences::HasKey("SizeMax"));

  Preferences::SetInt("MoneyAmount", -7);
  // Init reads the stored balance again, so -7 is brought into range here and becomes 0.
  coins->Init();
  EXPECT_EQ(coins->collectedMoney, 0);
}

TEST_F(StoredNumbers, TimesAndSizesThatAreNoNumberKeepTheScenesOwn) {
  LoadLevel(0);
  // Taken before this test stores anything under Time or Size, so these are the scene's own values
  // to fall back on.
  const float sceneTime = timer->maxTimeInSeconds;
  const float sceneScale = detector->scaleObjTra->LocalScale().x;
  for (const float stored : {std::nanf(""), INFINITY, -3.0f, 1e30f}) {
    SCOPED_TRACE(stored);
    Preferences::SetFloat("Time", stored);
    Preferences::SetFloat("Size", stored);
    LoadLevel(0);
    EXPECT_EQ(timer->timeRemaining, sceneTime);
    EXPECT_EQ(detector->scaleObjTra->LocalScale().x, sceneScale);
  }
}

}  // namespace
