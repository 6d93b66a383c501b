/*
 * Forwards the game's requests to the platform object held in _SDK, after checking the local
 * switches in SDKConfig and the platform's own switches. Ad requests that pass go on with the
 * game's callbacks, some raising a stored counter first; rewarded video also wraps its callbacks
 * to manage the loading display. Consent and verification open dialogs whose ending drives the
 * callback. Build parameters and the file object are fetched on demand and kept in members, while
 * level and first launch time are read from the preference store at the time of the call. While
 * _SDK is null, methods that need it refuse or fall back to a default.
 */
#include "sdk/core/zb_sdk_manager.h"

#include <memory>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/storage/preferences.h"
#include "framework/core/gi.h"
#include "framework/ui/alert_manager.h"
#include "framework/ui/ui_result.h"
#include "framework/utility/debug.h"
#include "sdk/core/launch_time.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_dialog_opener.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_file_base.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::GI;
using ZembraFramework::UIResult;
using ZembraFramework::Utility::Debug;

// Adds 1 to a counter kept through the storage wrapper.
void Count(const std::string& key) {
  StoragerManager& storager = StoragerManager::Instance();
  // A key never stored reads as 0, so the first call leaves 1.
  storager.SetInt(key, storager.GetInt(key, 0) + 1);
}

}  // namespace

ZBSDKManager& ZBSDKManager::Instance() { return Engine::ServiceLocator::Current().Get<ZBSDKManager>(); }

ZBSDKManager::ZBSDKManager() : StartShowRewardAdTime(LaunchTime::LocalNow()) {}
ZBSDKManager::~ZBSDKManager() = default;

// ---------------------------------------------------------------- banner

void ZBSDKManager::ShowBanner(BannerRect rect) {
  if (!SDKConfig::EnableBanner) return Debug::LogSDK("ShowBanner fail, SDKConfig.EnableBanner = false");
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return Debug::LogSDK("ShowBanner fail, _SDK = null");
  if (!sdk->IsOpenBanner()) return Debug::LogSDK("ShowBanner fail, IsOpenBanner = false");
  // Counted only past the three checks, so bannerTime grows with requests handed to the platform,
  // not with refused ones.
  Count(StoragerManager::Instance().bannerTime);
  ++_showBanner;
  sdk->ShowBanner(rect);
}

void ZBSDKManager::HideBanner() {
  if (!SDKConfig::EnableBanner) return Debug::LogSDK("HideBanner fail, SDKConfig.EnableBanner = false");
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) return Debug::LogSDK("HideBanner fail, _SDK = null");
  if (!sdk->IsOpenBanner()) return Debug::LogSDK("HideBanner fail, IsOpenBanner = false");
  // One hide clears the count however many shows came before: after three shows _showBanner is 3
  // and a single hide brings it to 0. Shows and hides need not be paired.
  _showBanner = 0;
  sdk->HideBanner();
}

// ---------------------------------------------------------------- interstitials

namespace {

// The two checks every interstitial passes; the platform when both let it through.
ZBSDKBase* InterstitialPlatform(const std::string& operation, ZBSDKBase* sdk) {
  // The null test has to stand before IsOpneInters, which is called through the pointer. The
  // operation name only labels the log line, and since the reason is logged here, callers can
  // simply stop on null.
  if (!SDKConfig::EnableInterAd) {
    Debug::LogSDK(operation + " fail, SDKConfig.EnableInterAd = false");
    return nullptr;
  }
  if (!sdk) {
    Debug::LogSDK(operation + " fail, _SDK = null");
    return nullptr;
  }
  if (!sdk->IsOpneInters()) {
    Debug::LogSDK(operation + " fail, IsOpneInters = false");
    return nullptr;
  }
  return sdk;
}

}  // namespace

void ZBSDKManager::ShowInters(BoolAction complate, const std::string& scene) {
  // A refusal drops complate without running it, so a caller must not depend on the callback to go
  // on.
  ZBSDKBase* sdk = InterstitialPlatform("ShowInters", GetSDK());
  if (!sdk) return;
  // Of the four interstitial methods only this one raises intersTime; the pause, finish and other
  // variants pass on without counting.
  Count(StoragerManager::Instance().intersTime);
  sdk->ShowInters(std::move(complate), scene);
}

void ZBSDKManager::ShowIntersByPause(int level, BoolAction complate, const std::string& scene) {
  if (ZBSDKBase* sdk = InterstitialPlatform("ShowIntersByPause", GetSDK()))
    sdk->ShowIntersByPause(level, std::move(complate), scene);
}

void ZBSDKManager::ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) {
  if (ZBSDKBase* sdk = InterstitialPlatform("ShowIntersByFinish", GetSDK()))
    sdk->ShowIntersByFinish(level, std::move(complate), scene);
}

void ZBSDKManager::ShowInsterByOther(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase* sdk = InterstitialPlatform("ShowInsterByOther", GetSDK());
  if (!sdk) return;
  // A second gate on top of the shared one. Only a refusal at this gate answers complate with
  // false; one from InterstitialPlatform just returns.
  if (!sdk->IsOpneOtherInters()) {
    Debug::LogSDK("ShowInsterByOther fail, IsOpneOtherInters = false");
    if (complate) complate(false);
    return;
  }
  sdk->ShowInsterByOther(level, std::move(complate), scene);
}

// ---------------------------------------------------------------- rewarded video

void ZBSDKManager::ShowReward(Action suc, Action fail) { ShowReward("", std::move(suc), std::move(fail)); }

void ZBSDKManager::ShowReward(const std::string& scene, Action suc, Action fail) {
  // The free path touches neither the platform, the loading display, the counter nor
  // StartShowRewardAdTime. The reward is granted first, so RewardClose listeners run after suc has
  // done its work.
  if (SDKConfig::IsFreeReward) {
    if (suc) suc();
    SDKEvent::RewardClose.Raise(true);
    return;
  }
  ZBSDKBase* sdk = GetSDK();
  if (!sdk) {
    // Nothing could ever answer: refuse at once rather than leave the game waiting.
    Debug::LogSDK("ShowReward fail, _SDK = null");
    if (fail) fail();
    return;
  }
  // Loading, counter and start time are settled before the platform is called, because the
  // platform might answer from inside its ShowReward. Were the loading display raised afterwards,
  // such an answer would have nothing to hide yet.
  GI::Alert().ShowLoading(RewardLoadingSeconds);
  Count(StoragerManager::Instance().rewardTime);
  StartShowRewardAdTime = LaunchTime::LocalNow();
  // One answer per request: a platform that reports twice does not pay twice.
  auto answered = std::make_shared<bool>(false);
  // Both wrappers hold the same flag, so the first answer of either kind wins: a failure reported
  // after a success finds it true and returns before any toast or callback. The shared pointer
  // keeps the flag alive after this method has returned.
  Action onSuc = [answered, suc = std::move(suc)] {
    if (std::exchange(*answered, true)) return;
    GI::Alert().HideLoading();
    if (suc) suc();
  };
  Action onFail = [answered, fail = std::move(fail)] {
    if (std::exchange(*answered, true)) return;
    GI::Alert().Show(RewardFailText, RewardFailToastSeconds);
    GI::Alert().HideLoading();
    if (fail) fail();
  };
  sdk->ShowReward(scene, std::move(onSuc), std::move(onFail));
}

// ---------------------------------------------------------------- dialogs

void ZBSDKManager::ShowPrivacy(BoolAction result) {
  const std::string path = SDKDialogPaths::Privacy();
  // The callback is needed in two places, by the dialog's ending and by the fallback below when
  // nothing opened. Moving it into a shared holder lets both reach it.
  auto shared = std::make_shared<BoolAction>(std::move(result));
  const bool opened = OpenSDKDialog("ShowPrivacy", path, [this, shared](UIResult ended) {
    if (ended == UIResult::OK) {
      if (*shared) (*shared)(true);
      return;
    }
    // A first refusal gives no answer yet; the callback passes on to the second dialog, whose
    // ending decides.
    ShowPrivacyConfirm(*shared);
  });
  // Without the dialog nobody can agree: the terms count as not accepted.
  if (!opened && *shared) (*shared)(false);
}

void ZBSDKManager::ShowPrivacyConfirm(BoolAction result) {
  const std::string path = SDKDialogPaths::PrivacyConfirm();
  auto shared = std::make_shared<BoolAction>(std::move(result));
  // This ending is final: OK answers true and every other result answers false, with no further
  // dialog.
  const bool opened = OpenSDKDialog("ShowPrivacyConfirm", path, [shared](UIResult ended) {
    if (*shared) (*shared)(ended == UIResult::OK);
  });
  if (!opened && *shared) (*shared)(false);
}

void ZBSDKManager::ShowRealName(Action suc) {
  const std::string path = SDKDialogPaths::RealName();
  auto shared = std::make_shared<Action>(std::move(suc));
  const bool opened = OpenSDKDialog("ShowRealName", path, [shared](UIResult) {
    if (*shared) (*shared)();
  });
  // The callback runs whatever happened, so the start-up goes on.
  if (!opened && *shared) (*shared)();
}

// ---------------------------------------------------------------- time, build parameters, level

ServerTime::LocalTime ZBSDKManager::Now() const { return ServerTime::Instance().Now(); }

const std::optional<DataStruct::BuildParameter>& ZBSDKManager::GetBuildParameter() {
  // Only a successful load fills the member, so a failure leaves it empty and the next call loads
  // again. The reference returned points at the member itself and shows a later load too.
  if (_buildParameter) return _buildParameter;
  const auto asset = Engine::Resources::LoadText(BuildParameterResource);
  if (!asset) return _buildParameter;
  const auto parsed = DataStruct::RecordFromText<DataStruct::BuildParameter>(asset->Text());
  if (parsed.Parsed()) {
    _buildParameter = parsed.value;
  } else {
    // An empty error text means that reading raised no complaint but yielded no record, so the log
    // line gets its own wording.
    Debug::LogSDK("ZBSDKManager.GetBuildParameter.fail " +
                  (parsed.error.empty() ? std::string("the resource holds no record") : parsed.error));
  }
  return _buildParameter;
}

bool ZBSDKManager::IsAbroad() {
  const auto& parameter = GetBuildParameter();
  // A loaded record overrides the configuration entirely: with abroad at 0 the answer is false
  // even if SDKConfig::IsAbroad is true. The configuration counts only while no record is loaded.
  return parameter ? parameter->abroad == 1 : SDKConfig::IsAbroad;
}

bool ZBSDKManager::IsLog() {
  const auto& parameter = GetBuildParameter();
  return parameter ? parameter->isLog == 1 : SDKConfig::IsLog;
}

void ZBSDKManager::SetLevel(int level, const std::string& model) {
  const StoragerManager& storager = StoragerManager::Instance();
  // Written straight to the preferences, not through the storage wrapper that Count uses.
  // GetCurLevel and GetLevelModel read the same way, and the two sides must stay matched.
  Engine::Preferences::SetInt(storager.zb_cur_level, level);
  Engine::Preferences::SetString(storager.zb_cur_level_model, model);
}

int ZBSDKManager::GetCurLevel() const {
  // Before any SetLevel the player counts as being on level 1.
  return Engine::Preferences::GetInt(StoragerManager::Instance().zb_cur_level, 1);
}

std::string ZBSDKManager::GetLevelModel() const {
  return Engine::Preferences::GetString(StoragerManager::Instance().zb_cur_level_model, "");
}

std::chrono::milliseconds ZBSDKManager::GetTimeFromFirstLaunchToNow() const {
  const auto first = LaunchTime::Parse(Engine::Preferences::GetString(FirstLaunchKey, ""));
  if (!first) return std::chrono::milliseconds::zero();
  // Both times are local, matching how the start time of a rewarded video is taken.
  return LaunchTime::LocalNow() - *first;
}

bool ZBSDKManager::IsNewUser() const {
  ZBSDKBase* sdk = GetSDK();
  const auto config = sdk ? sdk->GetGameConfig() : std::nullopt;
  // Without a platform, a configuration or the ad rule in it there is no limit to compare with, so
  // the user counts as not new.
  if (!config || !config->user_ad_rule) return false;
  // Fractions of an hour are kept: 90 minutes gives 1.5. With a limit of 24 that is new, while
  // exactly 24.0 hours no longer is. With no stored first launch the time is 0, which is below any
  // positive limit.
  const double hours = std::chrono::duration<double, std::ratio<3600>>(GetTimeFromFirstLaunchToNow()).count();
  return hours < config->user_ad_rule->new_user_ad_time;
}

bool ZBSDKManager::IsNewUserUUID() const {
  const ZBSDKBase* sdk = GetSDK();
  return sdk ? sdk->IsNewUserUUID() : true;
}

// ---------------------------------------------------------------- platform, album, files

void ZBSDKManager::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) {
  if (!texture) {
    if (fail) fail("texture is null");
    return;
  }
  ZBSDKBase* sdk = GetSDK();
  // Both refusals are reported through fail with a short text; past them the platform owns the
  // callbacks and gives the answer.
  if (!sdk) {
    if (fail) fail("_SDK is null");
    return;
  }
  sdk->SaveImageToAlbum(std::move(texture), std::move(suc), std::move(fail));
}

ZBSDKBase* ZBSDKManager::GetSDK() const { return _SDK.Get(); }

std::shared_ptr<ZBFileBase> ZBSDKManager::GetFile() {
  if (_File) return _File;
  ZBSDKBase* sdk = GetSDK();
  // This plain object is deliberately left out of _File; keeping it would hide the platform's own
  // file access once _SDK is set.
  if (!sdk) return std::make_shared<ZBFileBase>();
  _File = sdk->GetFile();
  // A platform that offers no file object gets the plain one for good, so callers never receive
  // null.
  if (!_File) _File = std::make_shared<ZBFileBase>();
  return _File;
}

}  // namespace ZembraSDK
