/*
 * Takes a level from its start panel through winning, reloading, advancing and going home, then
 * covers the loading scene that leads to the first level. The level tests load a level by index,
 * call a method on its manager and step frames, because a scene change or the delayed half of a
 * win shows up only in a later frame. Progress is judged mostly by the preference store, which
 * outlasts a scene load, so some keys are checked before the step and the scene after it. The
 * loading tests find their objects in the scene by type.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/eating/items_manager.h"
#include "game/level/loading.h"
#include "game/level/ui_manager.h"
#include "game/settings/setting_panel.h"
#include "tests/game/game_level_test.h"

namespace {

using Testing::GameLevelTest;

// These are the keys StoreUpgrades writes. The two lists must stay in step, because the reload
// test expects a count of 6 before Next and 0 after it.
constexpr const char* kUpgradeKeys[] = {"Size", "Time", "SizeMax", "TimeMax", "SizePrice", "TimePrice"};

class LevelFlow : public GameLevelTest {
 protected:
  // Writes float, string and int values, so the check on what Next removes covers all three kinds
  // of stored value.
  void StoreUpgrades() {
    Engine::Preferences::SetFloat("Size", 1.1f);
    Engine::Preferences::SetFloat("Time", 80);
    Engine::Preferences::SetString("SizeMax", "");
    Engine::Preferences::SetString("TimeMax", "");
    Engine::Preferences::SetInt("SizePrice", 400);
    Engine::Preferences::SetInt("TimePrice", 400);
  }
  // HasKey counts as 0 or 1, so the result runs from 0 to 6 and depends on whether a key exists,
  // not on its type or value.
  int UpgradeKeysLeft() const {
    int n = 0;
    for (const char* key : kUpgradeKeys) n += Engine::Preferences::HasKey(key);
    return n;
  }
};

TEST_F(LevelFlow, SetUpCaptionsTheLevelAndEmptiesTheEatenList) {
  world->CreateObject("ItemsManager")->AddComponent<ItemsManager>();
  // Filled before the level loads, so that an empty list afterwards is the work of the load and
  // not of a new list.
  ItemsManager::Instance()->collectedItemsName = {"Apple 1", "Box 2"};
  LoadLevel(3, 4);
  EXPECT_EQ(manager->currentLevelno, 3);
  // Levels count from 0 and captions from 1, so level 3 reads as 4.
  EXPECT_EQ(manager->levelText->text, "关卡 4");
  EXPECT_TRUE(ItemsManager::Instance()->collectedItemsName.empty());
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(manager->startPanel->ActiveSelf());
  EXPECT_FALSE(manager->gamePanel->ActiveSelf());
}

TEST_F(LevelFlow, StartGameSwapsThePanelsAndStartsTheCountdown) {
  LoadLevel(0);
  manager->StartGame();
  EXPECT_TRUE(manager->gameStarted);
  EXPECT_FALSE(manager->startPanel->ActiveSelf());
  EXPECT_TRUE(manager->gamePanel->ActiveSelf());
  EXPECT_TRUE(timer->timerIsRunning);
  EXPECT_EQ(PlayedCount("Audio/Click"), 1);
}

TEST_F(LevelFlow, NextAdvancesAndEndsTheLevelsUpgradesWhileReloadKeepsThem) {
  LoadLevel(3, 4);
  StoreUpgrades();
  manager->Reload();
  Step();
  EXPECT_EQ(world->ActiveScene().buildIndex, 4);
  EXPECT_EQ(UpgradeKeysLeft(), 6);
  EXPECT_EQ(Engine::Preferences::GetInt("Level"), 3);

  // The reload has built the scene again, so the manager is looked up afresh; the fixture's
  // pointer was taken before it.
  world->FindFirst<GameManager>()->Next();
  // Checked before the step: Next itself must drop the keys and store level 4, while the move from
  // build index 4 to 5 is checked after the frame.
  EXPECT_EQ(UpgradeKeysLeft(), 0);
  EXPECT_EQ(Engine::Preferences::GetInt("Level"), 4);
  Step();
  EXPECT_EQ(world->ActiveScene().buildIndex, 5);
  EXPECT_EQ(world->FindFirst<GameManager>()->currentLevelno, 4);
}

TEST_F(LevelFlow, HomeWipesTheWholeStoreAndGoesToTheLoadingScene) {
  LoadLevel(2);
  Engine::Preferences::SetInt("MoneyAmount", 2500);
  // A settings key sits beside the money to show that Home clears more than the progress.
  Engine::Preferences::SetInt("zb_switchBGMKey", 1);
  manager->Home();
  EXPECT_FALSE(Engine::Preferences::HasKey("MoneyAmount"));
  EXPECT_FALSE(Engine::Preferences::HasKey("Level"));
  EXPECT_FALSE(Engine::Preferences::HasKey("zb_switchBGMKey"));
  Step();
  EXPECT_EQ(world->ActiveScene().buildIndex, 0);
}

TEST_F(LevelFlow, WinShowsTheWinPanelBelowLevelTenAndComingSoonFromThere) {
  // 9 and 10 are the two sides of the limit: 9 shows the win panel, 10 the other one.
  for (int level : {9, 10}) {
    SCOPED_TRACE(level);
    // A new world for each round keeps the first round's log and win sound out of the second,
    // where a count of 1 is expected again.
    Restart();
    Bootstrap();
    LoadLevel(level);
    manager->Win();
    // At 60 frames a second this stops one frame short of a full second; the single step below
    // completes it.
    Step(59);
    EXPECT_FALSE(manager->winPanel->ActiveSelf());
    Step(1);
    EXPECT_TRUE(log.Contains("Win"));
    EXPECT_EQ(manager->winPanel->ActiveSelf(), level < 10);
    EXPECT_EQ(manager->commingSoonPanel->ActiveSelf(), level >= 10);
    EXPECT_EQ(PlayedCount("Audio/Win"), 1);
  }
}

TEST_F(LevelFlow, TheSettingsPanelFreezesTimeAndItsCloseResumes) {
  LoadLevel(0);
  manager->StartGame();
  Step();
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  // Win comes before the panel opens, so its one-second wait is already pending when time freezes.
  // The 200 frames below would be more than enough to finish it if it kept running.
  manager->Win();
  ui->OpenSetting();
  EXPECT_TRUE(ui->Setting->ActiveSelf());
  const float left = timer->timeRemaining;
  Step(200);
  EXPECT_EQ(timer->timeRemaining, left);
  EXPECT_FALSE(manager->winPanel->ActiveSelf());  // the delayed half of Win waits as well
  world->FindFirst<SettingPanel>(true)->Close();
  EXPECT_EQ(Engine::Time::TimeScale(), 1);
  EXPECT_FALSE(ui->Setting->ActiveSelf());
  Step(60);
  EXPECT_TRUE(manager->winPanel->ActiveSelf());
}

TEST_F(LevelFlow, TwoScreenshotsInOneSecondAreTwoFiles) {
  LoadLevel(0);
  // Both captures happen without a frame between them, so a file name built from the second alone
  // would let the later one replace the earlier.
  manager->CaptureScreenshot();
  manager->CaptureScreenshot();
  Step();
  const std::filesystem::path folder = data.Path() / "Screenshots";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_EQ(entry.path().filename().string().rfind("Screenshot_", 0), 0u);
    // A PNG file opens with an 8-byte signature, so a larger size means something follows it.
    EXPECT_GT(std::filesystem::file_size(entry.path()), 8u);
    ++files;
  }
  EXPECT_EQ(files, 2);
  int lines = 0;
  // The file name after the folder differs per capture, so only the start of the line is compared;
  // rfind with position 0 matches nowhere else.
  for (const std::string& text : log.Texts())
    lines += text.rfind("Screenshot captured and saved to: " + folder.string(), 0) == 0;
  EXPECT_EQ(lines, 2);
}

class LoadingScene : public Testing::TestWorld {};

TEST_F(LoadingScene, AFirstLaunchFillsTheBarThenLoadsTheFirstLevel) {
  world->LoadSceneNow("Loading");
  Loading* loading = world->FindFirst<Loading>();
  ASSERT_NE(loading, nullptr);
  int frames = 0;
  // The limit of 200 frames turns a load that never comes into a failed assertion instead of an
  // endless loop.
  while (world->ActiveScene().buildIndex != 1 && frames < 200) {
    Step();
    ++frames;
  }
  ASSERT_EQ(world->ActiveScene().buildIndex, 1);
  // About 0.9 s of bar at 60 frames a second, then the load's own frames.
  EXPECT_GE(frames, 55);
  EXPECT_EQ(world->FindFirst<GameManager>()->levelText->text, "关卡 1");
  EXPECT_TRUE(loading->isLoad);
  Step();
  // The object found in the loading scene must still exist after the first level has loaded, with
  // only its bar and text hidden.
  ASSERT_TRUE(Engine::Ref<Loading>(loading));
  EXPECT_FALSE(loading->ImgProgress->GetGameObject().ActiveSelf());
  EXPECT_FALSE(loading->TextProgress->GetGameObject().ActiveSelf());
  EXPECT_TRUE(world->Find("ZembraSDK"));
}

TEST_F(LoadingScene, ProgressTextRoundsHalvesToEven) {
  world->LoadSceneNow("Loading");
  Loading* loading = world->FindFirst<Loading>();
  // With no time passing the bar does not advance by itself, so the amount set below is the one
  // the text shows.
  world->SetFrameDelta(0);
  // 12.5 goes to 12 and 13.5 to 14, in both cases the even neighbour; rounding halves up would
  // give 13 for the first. 0.5 has nothing to round.
  for (float fill : {0.125f, 0.135f, 0.5f}) {
    SCOPED_TRACE(fill);
    loading->ImgProgress->SetFillAmount(fill);
    Step();
    EXPECT_EQ(loading->TextProgress->text, fill == 0.125f ? "12%" : fill == 0.5f ? "50%" : "14%");
  }
}

}  // namespace
