// The start-up chain of ZBSDKManager, in the order it runs: the SDK's composition, which
// puts the platform on the root object and starts the services, so it stands above
// sdk/core, which knows neither.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "framework/core/gi.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/android/zb_android.h"
#include "sdk/core/launch_time.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/archives_manager.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::GI;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

}  // namespace

// The root object doubles as the mark that this world has been started. Loader creation and launch
// stamping come before that check, so they run on every Init, while the platform, the archives and
// the chain start once per world.
void ZBSDKManager::Init() {
  if (!Engine::World::Exists()) return Debug::LogSDK("ZBSDKManager.Init.fail no scene is running");
  InitGameLoder();
  StampLaunchTimes();
  Engine::World& world = Engine::World::Current();
  // Already running: a later Init only refreshes the launch times.
  if (world.Find(RootObjectName)) return;

  Engine::GameObject* root = world.CreateObject(RootObjectName);
  Debug::LogSDK("ZBSDKManager.Init version = " + SDKConfig::Version + " GameName:" + SDKConfig::GameName);
  Engine::Log::SetEnabled(IsLog());
  InitSDK(*root);
  // InitSDK stores whatever EditorPlatform returns, so there may be nothing to start. Everything
  // below needs a platform.
  if (!GetSDK()) return Debug::LogSDK("ZBSDKManager.Init.fail no platform implementation");
  _File.reset();
  GetSDK()->Init();
  // The archives are initialised before the chain begins, because InitArchive may ask them for a
  // download as soon as the earlier steps have passed.
  ArchivesManager::Instance().Init();
  InitOnlineData();
}

// The loader is found by its name, so repeated calls leave one loader, and ServerTime is
// initialised only together with it.
void ZBSDKManager::InitGameLoder() {
  Engine::World& world = Engine::World::Current();
  if (world.Find(LoaderObjectName)) return;
  world.CreateObject(LoaderObjectName)->AddComponent<ZembraFramework::GameLoader>();
  ServerTime::Instance().Init();
}

// The first-launch stamp is written only while it is empty; the last-launch stamp is overwritten
// each time. After one Init both are equal, after a second only the last one has moved.
void ZBSDKManager::StampLaunchTimes() {
  const std::string now = LaunchTime::Format(LaunchTime::LocalNow());
  if (Engine::Preferences::GetString(FirstLaunchKey, "").empty()) Engine::Preferences::SetString(FirstLaunchKey, now);
  Engine::Preferences::SetString(LastLaunchKey, now);
}

// ZBAndroid goes on first and stays unless AddEditorComponent is set and an EditorPlatform is
// registered. In that case it is disabled and destroyed, and _SDK is pointed at the replacement on
// the same root.
void ZBSDKManager::InitSDK(Engine::GameObject& root) {
  _SDK = root.AddComponent<ZBAndroid>();
  if (!SDKConfig::AddEditorComponent) return;
  if (!EditorPlatform) {
    Debug::LogSDK("ZBSDKManager.InitSDK no desktop test implementation, keeping ZBAndroid");
    return;
  }
  ZBSDKBase* android = GetSDK();
  android->SetEnabled(false);
  Engine::World::Current().Destroy(android);
  _SDK = EditorPlatform(root);
}

// Success leads to InitPrivacy. Failure does so only if the platform allows entering without data;
// otherwise the chain ends here with GetOnlineDataFail, and InitComplete is never raised by it.
void ZBSDKManager::InitOnlineData() {
  ZBSDKBase* sdk = GetSDK();
  if (!sdk->IsUseOnlineData()) return InitPrivacy();
  // The first answer decides; a platform that answers again does not run the chain twice.
  auto answered = std::make_shared<bool>(false);
  sdk->GetOnLineData(
      [this, answered] {
        // Both callbacks share one flag, and exchange returns its old value: the first answer
        // reads false and goes on, a later one of either kind reads true and returns.
        if (std::exchange(*answered, true)) return;
        InitPrivacy();
      },
      [this, answered](const std::string& message) {
        if (std::exchange(*answered, true)) return;
        ZBSDKBase* platform = GetSDK();
        if (platform && platform->IsEnterGameNoData()) return InitPrivacy();
        Debug::LogSDK("InitOnlineData.fail " + LogExcerpt(message));
        SDKEvent::GetOnlineDataFail.Raise(message);
      });
}

// Refusing the privacy terms asks the platform to quit and leaves the chain where it is. The
// platform is fetched again in the callback, since the answer may come much later.
void ZBSDKManager::InitPrivacy() {
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return;
  if (!sdk->IsPrivacy()) return InitRealName();
  ShowPrivacy([this](bool accepted) {
    if (accepted) return InitRealName();
    if (ZBSDKBase* platform = GetSDK()) platform->QuitGame();
  });
}

void ZBSDKManager::InitRealName() {
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return;
  if (!sdk->IsRealName()) return InitArchive();
  ShowRealName([this] { InitArchive(); });
}

// The download's status is ignored on purpose of the chain: a failed download still reaches
// InitEnd, so the game starts with what it has.
void ZBSDKManager::InitArchive() {
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return;
  if (!sdk->IsArchive()) return InitEnd();
  ArchivesManager::Instance().GetOnlineData([this](ZembraSDKGetArchivesStatue, const std::string&) { InitEnd(); });
}

// InitComplete is raised before the counters change, so its listeners still read the previous
// launch's values. With 4 logins over 2 days stored and a last date of yesterday, this leaves 5
// and 3; another start today gives 6 and 3. The log line prints the count before this launch.
void ZBSDKManager::InitEnd() {
  SDKEvent::InitComplete.Raise();
  StoragerManager& storager = StoragerManager::Instance();
  const int times = storager.GetInt(storager.zb_login_times, 0);
  storager.SetInt(storager.zb_login_times, times + 1);
  const std::string lastDate = storager.GetString(storager.zb_cur_login_date, "");
  const int days = storager.GetInt(storager.zb_login_days, 0);
  const std::string today = LaunchTime::FormatDate(Now());
  if (today != lastDate) {
    storager.SetInt(storager.zb_login_days, days + 1);
    storager.SetString(storager.zb_cur_login_date, today);
  }
  Debug::LogSDK("ZBSDKManager.InitEnd.times " + std::to_string(times));
  ShowAutoInters();
}

// New and old users have their own switch and delay, and a switch of 0 shows nothing. For a new
// user with newOpen 1 and newTime 3, the ad is requested after a delay of 3, if a platform still
// exists then.
void ZBSDKManager::ShowAutoInters() {
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return;
  const auto config = sdk->GetGameConfig();
  if (!config || !config->gameStartSpot) return;
  const DataStruct::GameStartSpot& spot = *config->gameStartSpot;
  const bool newUser = IsNewUserUUID();
  if ((newUser ? spot.newOpen : spot.oldOpen) == 0) return;
  const float delay = static_cast<float>(newUser ? spot.newTime : spot.oldTime);
  // Straight to the platform: the start-up interstitial ignores the ad switches and counters.
  GI::GCoroutine().Delay(delay, [this] {
    if (ZBSDKBase* platform = GetSDK()) platform->ShowInters({}, "");
  });
}

}  // namespace ZembraSDK
