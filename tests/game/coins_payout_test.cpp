/*
 * Follows the coins from the win panel to the wallet: how much a win is worth, how a claim pays it
 * in instalments, and when the stage moves on. Most tests win the boss fight first and then read
 * the payout, the labels and the stored money. Time matters throughout, since the money arrives
 * over about two seconds and the next scene loads shortly after.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/ui/text.h"
#include "game/coins/coins_animation.h"
#include "game/coins/coins_manager.h"
#include "game/level/game_manager.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Preferences;

class CoinsPayout : public Testing::GameSceneTest {
 protected:
  // The boss stage won with this many eaten objects, its win panel showing.
  CoinsAnimation* WinBoss(int eaten) {
    // The two numbers are independent: the eaten objects decide the payout, while the huge count
    // only makes sure that the fight is won.
    LeaveLevel(eaten, 999999);
    Load("Boss");
    Click("Canvas/FightButton");
    for (int frame = 0; frame < 20 * 60 && !Shown("Canvas/WinPanel"); ++frame) Step();
    EXPECT_TRUE(Shown("Canvas/WinPanel"));
    return world->FindFirst<CoinsAnimation>();
  }
  std::string Label(const std::string& path) {
    Engine::GameObject* object = world->FindByPath(path);
    const Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    // A missing label gives a text of its own, so it can't be mistaken for one that is empty.
    return text ? text->text : "<none>";
  }
  int Money() { return Preferences::GetInt("MoneyAmount", 0); }
  int Played(const std::string& clip) {
    int n = 0;
    for (const std::string& c : Engine::AudioSystem::Current().Headless()->PlayedClips()) n += c == clip;
    return n;
  }
};

TEST_F(CoinsPayout, TheAmountFollowsTheEatenCountWithTheScenesMinimum) {
  // The expected labels fit twenty whole instalments of a twenty-fifth of the amount, rounded
  // down: 1013 / 25 = 40.52 gives 40 * 20 = 800. A count of 401 still gives 16 * 20 = 320, and 425
  // is the first to reach 17 * 20 = 340.
  const struct {
    int eaten;
    int amount;
    const char* label;
  } cases[] = {{120, 400, "+320"},
               {1013, 1013, "+800"},
               {399, 400, "+320"},
               // Just past the minimum, and the first count whose label rises by an instalment.
               {401, 401, "+320"},
               {425, 425, "+340"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eaten);
    Restart();
    Prepare();
    CoinsAnimation* payout = WinBoss(c.eaten);
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(payout->coinsAmount, c.amount);
    EXPECT_EQ(Label("Canvas/WinPanel/EarnedCoins"), c.label);
  }
}

TEST_F(CoinsPayout, ClaimsPayTwentyInstalmentsThenAdvanceOnce) {
  const struct {
    const char* name;
    const char* button;
    int paid;
  } cases[] = {{"normal", "Canvas/WinPanel/ClaimButton", 320}, {"double", "Canvas/WinPanel/DoubleButton", 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Prepare();
    // Stored values outlive a restart, so the money and the level of the first claim have to be
    // cleared or the second case would start one level further on.
    Preferences::DeleteAll();
    ZembraSDK::SDKConfig::IsFreeReward = true;  // the video is granted at once
    CoinsAnimation* payout = WinBoss(120);
    ASSERT_NE(payout, nullptr);
    const int before = Money();
    Click(c.button);
    Seconds(1.0f);
    EXPECT_EQ(Money() - before, c.paid / 2);  // ten of the twenty instalments after one second
    Seconds(1.05f);
    // The number of coins is kept now because the next wait ends in another scene, where this
    // payout can no longer be asked.
    const int coins = payout->pileOfCoins->GetTransform().ChildCount();
    EXPECT_EQ(payout->count, CoinsAnimation::Instalments);
    EXPECT_EQ(Money() - before, c.paid);
    EXPECT_EQ(Label("Canvas/Wallet/Amount"), "$" + std::to_string(Money()));
    Seconds(0.5f);  // the animation ends and the stage advances
    EXPECT_EQ(Played("Audio/CoinLand"), coins) << "a tick per coin landed";
    EXPECT_EQ(Preferences::GetInt("Level", -1), 1);
    EXPECT_EQ(ActiveBuildIndex(), 2);
  }
}

TEST_F(CoinsPayout, ASecondClaimOnTheSamePanelPaysOneInstalmentAndTheLevelAdvancesOnce) {
  CoinsAnimation* payout = WinBoss(120);
  ASSERT_NE(payout, nullptr);
  Click("Canvas/WinPanel/ClaimButton");
  Seconds(2.1f);
  ASSERT_EQ(Money(), 320);
  // The second click comes after the twenty instalments and before the stage advances. It adds a
  // single instalment of 320 / 20 = 16, hence 336, and the level still rises by one only.
  Click("Canvas/WinPanel/ClaimButton");
  Seconds(0.3f);
  EXPECT_EQ(Money(), 336);
  Seconds(3);
  EXPECT_EQ(Preferences::GetInt("Level", -1), 1);
}

TEST_F(CoinsPayout, ABonusLevelPaysAtLeastAThousand) {
  Preferences::SetInt("Level", 5);
  Load("Level6");
  ASSERT_NE(world->Find("BonusLevel"), nullptr);
  // Ten eaten objects are far below the bonus level's minimum, so the amount is 1000 where the
  // boss stage would give 400; 1000 / 25 * 20 makes the label 800.
  LeaveLevel(10, 0);
  world->FindFirst<GameManager>()->Win();
  Seconds(1.1f);
  ASSERT_TRUE(Shown("Canvas/WinPanel"));
  EXPECT_EQ(world->FindFirst<CoinsAnimation>()->coinsAmount, 1000);
  EXPECT_EQ(Label("Canvas/WinPanel/EarnedCoins"), "+800");
  Click("Canvas/WinPanel/ClaimButton");
  Seconds(3);
  EXPECT_EQ(Money(), 800);
  EXPECT_TRUE(Shown("Canvas/WinPanel"));  // no thrower: the panel stays
}

TEST_F(CoinsPayout, TheWalletShowsAndKeepsItsBalanceAcrossARestart) {
  Load("Boss");
  CoinsManager* wallet = CoinsManager::Instance();
  wallet->AddMoney(2600);
  wallet->LessMoney(100);
  EXPECT_EQ(Label("Canvas/Wallet/Amount"), "$2500");
  // The wallet in the next scene belongs to a restarted game, so the 2600 - 100 = 2500 it shows
  // can only come from storage.
  Restart();
  Prepare();
  Load("Level1");
  EXPECT_EQ(CoinsManager::Instance()->collectedMoney, 2500);
  EXPECT_EQ(Label("Canvas/Wallet/Amount"), "$2500");
}

}  // namespace
