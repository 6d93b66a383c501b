/*
 * Carries one level scene from set-up to the load of another scene. The steps share
 * currentLevelno, which counts from zero: OnCreate reads it from storage, the caption shows it
 * plus one, and Next stores its successor. A win runs as a chain of delayed calls, Win to
 * InvokeWinGame to ShowAd, so the panel comes after one second and the ad half a second after
 * that.
 */
#include "game/level/game_manager.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/utility/date_time.h"
#include "game/audio/audio_manager.h"
#include "game/coins/coins_manager.h"
#include "game/eating/items_manager.h"
#include "game/level/level_analytics.h"
#include "game/level/screenshot_name.h"
#include "game/storage/stored_values.h"
#include "game/storage/upgrade_keys.h"
#include "game/timer/timer.h"
#include "game/upgrades/upgrade_manager.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {

constexpr int kLevelFrameRate = 60;
constexpr float kWinDelaySeconds = 1;
constexpr float kAdDelaySeconds = 0.5f;
// From this level number on the win panel gives way to "coming soon".
constexpr int kLastLevelWithWinPanel = 10;

constexpr int kFreeCoins = 2000;

// A reference that is not set is passed over, so a scene may leave panels out.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The strings are the names these members are registered under, and renaming a member in C++ does
// not change them. currentLevelno and gameStarted come from the LevelRun base.
void RegisterGameManager() {
  Engine::RegisterComponent<GameManager>(
      "GameManager",
      {Engine::Field("retryPanel", &GameManager::retryPanel), Engine::Field("winPanel", &GameManager::winPanel),
       Engine::Field("startPanel", &GameManager::startPanel),
       Engine::Field("commingSoonPanel", &GameManager::commingSoonPanel),
       Engine::Field("gamePanel", &GameManager::gamePanel), Engine::Field("levelText", &GameManager::levelText),
       Engine::Field("currentLevelno", &GameManager::currentLevelno), Engine::Field("timer", &GameManager::timer),
       Engine::Field("gameStarted", &GameManager::gameStarted),
       Engine::Field("screenshotFolder", &GameManager::screenshotFolder)},
      {Engine::Operation("StartGame", &GameManager::StartGame), Engine::Operation("Win", &GameManager::Win),
       Engine::Operation("InvokeWinGame", &GameManager::InvokeWinGame),
       Engine::Operation("ShowAd", &GameManager::ShowAd), Engine::Operation("Next", &GameManager::Next),
       Engine::Operation("Reload", &GameManager::Reload), Engine::Operation("Home", &GameManager::Home),
       Engine::Operation("OpenScene", &GameManager::OpenScene),
       Engine::Operation("SoundToggle", &GameManager::SoundToggle),
       Engine::Operation("ShowRewardVideo", &GameManager::ShowRewardVideo),
       Engine::Operation("CaptureScreenshot", &GameManager::CaptureScreenshot)});
}

void GameManager::OnCreate() {
  Engine::Time::SetTargetFrameRate(kLevelFrameRate);
  // The list lives in the items manager, not in this object, so it is emptied here for the new
  // level.
  if (ItemsManager* items = ItemsManager::Instance()) items->collectedItemsName.clear();
  currentLevelno = StoredLevel();
  if (Engine::Text* caption = levelText.Get()) caption->text = "关卡 " + std::to_string(currentLevelno + 1);
}

void GameManager::StartGame() {
  PlayGameSound("Click");
  SetShown(startPanel, false);
  SetShown(gamePanel, true);
  if (Timer* countdown = timer.Get()) countdown->StartTimer();
  gameStarted = true;
  // Takes the zero-based number; Started adds the one itself, so level 0 is reported as 1.
  LevelAnalytics::Started(currentLevelno);
}

void GameManager::Win() {
  Invoke([this] { InvokeWinGame(); }, kWinDelaySeconds);
}

void GameManager::InvokeWinGame() {
  Engine::Log::Info("Win");
  PlayGameSound("Win");
  Invoke([this] { ShowAd(); }, kAdDelaySeconds);
  // The test uses the zero-based number: 9, captioned as level 10, still gets the win panel, and
  // 10 gets commingSoonPanel.
  SetShown(currentLevelno < kLastLevelWithWinPanel ? winPanel : commingSoonPanel, true);
}

void GameManager::ShowAd() { ZembraSDK::ZBSDKManager::Instance().ShowIntersByFinish(0, nullptr, ""); }

void GameManager::Next() {
  Engine::World& world = Engine::World::Current();
  // The scene follows the build order, while the stored level number is counted separately below.
  world.LoadScene(world.ActiveScene().buildIndex + 1);
  PlayGameSound("Click");
  Engine::Preferences::SetInt("Level", currentLevelno + 1);
  UpgradeKeys::ForgetAll();
}

// Writes nothing to the preferences, so a retry keeps the stored level number that Next would move
// on.
void GameManager::Reload() {
  PlayGameSound("Click");
  Engine::World& world = Engine::World::Current();
  world.LoadScene(world.ActiveScene().buildIndex);
}

void GameManager::Home() {
  // Removes every stored preference, not just "Level".
  Engine::Preferences::DeleteAll();
  Engine::World::Current().LoadScene(0);
}

void GameManager::OpenScene(int index) {
  PlayGameSound("Click");
  Engine::World::Current().LoadScene(index);
}

void GameManager::SoundToggle() { PlayGameSound("Click"); }

void GameManager::ShowRewardVideo() {
  // One action serves every call: the gift, then the upgrade faces it may make affordable.
  static const ZembraSDK::ZBSDKManager::Action gift = [] {
    // The managers are looked up when the reward action runs, not when the video is asked for, so
    // the action holds no pointer into a scene that may have been left. Coins are added before
    // UpdateUI, so the upgrade faces are refreshed against the new sum. Without a wallet the gift
    // is skipped, but the faces are still refreshed.
    if (CoinsManager* wallet = CoinsManager::Instance()) {
      wallet->collectedMoney += kFreeCoins;
      wallet->ShowAndSave();
    }
    if (UpgradeManager* upgrades = Engine::World::Current().FindFirst<UpgradeManager>()) upgrades->UpdateUI();
  };
  ZembraSDK::ZBSDKManager::Instance().ShowReward(gift, nullptr);
}

void GameManager::CaptureScreenshot() {
  const std::filesystem::path folder = Engine::World::Current().Settings().dataFolder / screenshotFolder;
  std::error_code ec;
  // With an error code the call reports failure instead of throwing; a folder that already exists
  // is no error.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Engine::Log::Error("Screenshot folder cannot be made: " + folder.string() + ": " + ec.message());
    return;
  }
  using ZembraFramework::Utility::DateTime;
  const std::string name = ScreenshotFileName(DateTime::TimeStampToTime(DateTime::GetTimeStamp()));
  // Files are written only at the end of the frame, so the disk alone cannot show which names are
  // taken. The set adds those already asked for, and each new path must go in before the next
  // request.
  const std::filesystem::path file = FreeScreenshotPath(folder, name, requestedScreenshots);
  requestedScreenshots.insert(file);
  Engine::ScreenCapture::CaptureScreenshot(file);
  Engine::Log::Info("Screenshot captured and saved to: " + file.string());
}
