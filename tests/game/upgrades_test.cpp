/*
 * Buys size and time upgrades by clicking the start panel's buttons and reads the result from the
 * balance, the player's scale, the timer, the stored keys and the button face. A test stores its
 * balance first and then loads the level, because the scene picks the balance up from there. A
 * purchase raises the next price and stores what was bought, which a reloaded scene must read
 * back; a balance below the price turns the button to the video.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/coins/coins_manager.h"
#include "game/level/game_manager.h"
#include "game/timer/timer.h"
#include "game/upgrades/upgrade_manager.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Preferences;

constexpr const char* kSize = "Canvas/StartPanel/UpgradeButtons/SizeButton";
constexpr const char* kTime = "Canvas/StartPanel/UpgradeButtons/TimeButton";

class Upgrades : public Testing::GameSceneTest {
 protected:
  void LoadLevel(int money) {
    Preferences::SetInt("MoneyAmount", money);
    Load("Level1");
    Step();
    upgrades = world->FindFirst<UpgradeManager>();
    ASSERT_NE(upgrades, nullptr);
  }
  int Money() { return CoinsManager::Instance()->collectedMoney; }
  float EaterScale() { return world->Find("Player")->GetTransform().LocalScale().x; }
  // Which face of a button shows: "Gold", "Ad" or "Max".
  std::string Face(const std::string& button) {
    // The faces are tried in this order and the first one shown wins; "none" means that no face is
    // visible.
    for (const char* face : {"Gold", "Ad", "Max"})
      if (Shown(button + "/" + face)) return face;
    return "none";
  }
  UpgradeManager* upgrades = nullptr;
};

TEST_F(Upgrades, EightSizePurchasesFromTwoHundredThenTheMarker) {
  LoadLevel(100000);
  const float start = EaterScale();
  std::vector<int> paid;
  // Two clicks more than can be bought: those after the eighth must take no coins. The eight cost
  // 15600 in all, so the balance does not stop a purchase.
  for (int i = 0; i < 10; ++i) {
    const int before = Money();
    Click(kSize);
    if (Money() != before) paid.push_back(before - Money());
  }
  EXPECT_EQ(paid, (std::vector<int>{200, 700, 1200, 1700, 2200, 2700, 3200, 3700}));
  EXPECT_NEAR(EaterScale() - start, 0.8f, 1e-4);
  EXPECT_TRUE(Preferences::HasKey("SizeMax"));
  EXPECT_EQ(Face(kSize), "Max");
}

TEST_F(Upgrades, FourTimePurchasesAddTwentySeconds) {
  LoadLevel(100000);
  Timer* timer = world->FindFirst<Timer>();
  const float start = timer->maxTimeInSeconds;
  std::vector<int> paid;
  for (int i = 0; i < 6; ++i) {
    const int before = Money();
    Click(kTime);
    if (Money() != before) paid.push_back(before - Money());
  }
  // Each price is 350 above the last and each purchase adds 5 s, so four give the 20 s below.
  EXPECT_EQ(paid, (std::vector<int>{200, 550, 900, 1250}));
  EXPECT_FLOAT_EQ(timer->maxTimeInSeconds, start + 20);
  // The whole new limit is stored, not the seconds added.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Time", 0), start + 20);
  EXPECT_EQ(Face(kTime), "Max");
}

TEST_F(Upgrades, ABalanceEqualToThePriceBuysOneCoinLessOffersTheVideo) {
  const struct {
    int money;
    const char* face;
  } cases[] = {{200, "Gold"}, {199, "Ad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    // Each round starts from a new world and an emptied store, so no price or marker of the last
    // round is left.
    Restart();
    Prepare();
    Preferences::DeleteAll();
    LoadLevel(c.money);
    EXPECT_EQ(Face(kSize), c.face);
  }
}

TEST_F(Upgrades, AVideoGrantedUpgradeRaisesThePriceLikeAPaidOne) {
  LoadLevel(0);
  ZembraSDK::SDKConfig::IsFreeReward = true;
  const float start = EaterScale();
  // With no coins the click takes the video path; the free reward grants it at once, so the price
  // goes from 200 to 700 with nothing paid.
  Click(kSize);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(upgrades->sizePrice, 700);
  EXPECT_EQ(Preferences::GetInt("SizePrice", 0), 700);
  EXPECT_NEAR(EaterScale() - start, 0.1f, 1e-4);
}

TEST_F(Upgrades, FreeCoinsSwitchTheFacesToCoins) {
  LoadLevel(0);
  ZembraSDK::SDKConfig::IsFreeReward = true;
  EXPECT_EQ(Face(kSize), "Ad");
  Click("Canvas/StartPanel/FreeCoinsButton");
  EXPECT_EQ(Money(), 2000);
  EXPECT_EQ(Face(kSize), "Gold");
  EXPECT_EQ(Face(kTime), "Gold");
}

TEST_F(Upgrades, ARetryStartsWithTheBoughtSize) {
  LoadLevel(1000);
  Click(kSize);
  const float bought = EaterScale();
  EXPECT_NEAR(bought, 1.1f, 1e-4);
  world->FindFirst<GameManager>()->Reload();
  Step(2);
  EXPECT_NEAR(EaterScale(), 1.1f, 1e-4);
  EXPECT_EQ(world->FindFirst<UpgradeManager>()->sizePrice, 700);
}

// What a purchase stored must come back in the retry's fresh scene: the time
// bought, the next price on the button, and for a bought-out upgrade its marker.
TEST_F(Upgrades, ARetryStartsWithTheBoughtTimeAndItsNextPrice) {
  const struct {
    const char* name;
    int purchases;
    int price;
    const char* label;
    const char* face;
  } cases[] = {{"one purchase", 1, 550, "550", "Gold"}, {"bought out", 4, 1600, "Max", "Max"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Prepare();
    Preferences::DeleteAll();
    LoadLevel(100000);
    const float start = world->FindFirst<Timer>()->maxTimeInSeconds;
    for (int i = 0; i < c.purchases; ++i) Click(kTime);
    world->FindFirst<GameManager>()->Reload();
    Step(2);
    // The reload replaced the scene, so the fixture's upgrades pointer is stale here.
    UpgradeManager* retried = world->FindFirst<UpgradeManager>();
    ASSERT_NE(retried, nullptr);
    // One purchase: 200 + 350 = 550. Four: 200 + 4 * 350 = 1600, a price that is kept though the
    // button reads Max.
    EXPECT_EQ(retried->timePrice, c.price);
    EXPECT_EQ(retried->sizePrice, 200) << "the size upgrade was not bought";
    EXPECT_EQ(retried->timeText.Get()->text, c.label);
    EXPECT_EQ(Face(kTime), c.face);
    EXPECT_FLOAT_EQ(world->FindFirst<Timer>()->maxTimeInSeconds, start + 5.0f * c.purchases);
  }
}

}  // namespace
