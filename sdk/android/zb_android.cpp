/*
 * Answers the SDK's platform calls from the Android settings and the native bridge behind Util().
 * Most ad calls run the base version first and then pass the same arguments to the bridge, so
 * callbacks are copied for the base and moved only in the last call. Login data takes its own
 * path: text from the bridge is parsed, checked, stored in _loginData and then handed to
 * DeliverLoginData.
 */
#include "sdk/android/zb_android.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "framework/utility/debug.h"
#include "sdk/android/android_receiver.h"
#include "sdk/android/android_save_to_album.h"
#include "sdk/android/android_util.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/records/login_repon.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_event.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

constexpr int kShortVibrationMs = 50;
constexpr int kLongVibrationMs = 80;

AndroidUtil& Util() { return AndroidUtil::Instance(); }

}  // namespace

// Named so that scene dumps show which platform the SDK runs on.
void RegisterZBAndroid() { Engine::RegisterComponent<ZBAndroid>("ZBAndroid"); }

// ---------------------------------------------------------------- identity

void ZBAndroid::Init() {
  ZBSDKBase::Init();
  Engine::World& world = Engine::World::Current();
  // One receiver for the app: a second start-up finds the first one's.
  if (Engine::GameObject* existing = world.Find(AndroidReceiver::ObjectName);
      existing && existing->GetComponent<AndroidReceiver>())
    return;
  // An object of that name without the receiver component does not end the method early; a new
  // object is still created and given one.
  world.CreateObject(AndroidReceiver::ObjectName)->AddComponent<AndroidReceiver>();
}

std::string ZBAndroid::GetUMID() { return AndroidConfig::UMID; }
int ZBAndroid::GetGameVersion() { return AndroidConfig::GameVersion; }
std::string ZBAndroid::GetPlatform() { return AndroidConfig::Platform(); }
std::string ZBAndroid::GetPlatformString() { return Util().GetPlatformString(); }
std::string ZBAndroid::GetUUID() { return Util().GetUUID(); }
std::string ZBAndroid::GetOpenId() { return Util().GetOpenId(); }
// Both sides must agree. The Android setting is tested first, so while it is false the base is not
// asked at all.
bool ZBAndroid::IsPrivacy() { return AndroidConfig::IsPrivacy && ZBSDKBase::IsPrivacy(); }
bool ZBAndroid::IsRealName() { return AndroidConfig::IsRealName && ZBSDKBase::IsRealName(); }

int ZBAndroid::GetAge() {
  // Without a configuration the switch runs on 0, which has no case of its own and so gives 16,
  // like any unlisted value.
  const DataStruct::GameConfig* config = Config();
  switch (config ? config->isAgeApp : 0) {
    case 1:
      return 8;
    case 2:
      return 12;
    case 5:
      return 7;
    case 100:
      return 0;
    default:
      return 16;
  }
}

// ---------------------------------------------------------------- online data

void ZBAndroid::GetOnLineData(Action suc, TextAction fail) {
  const std::string text = Util().GetLoginData();
  if (text.empty()) return Fail(fail, "AndroidUtil.GetLoginData == null");
  Debug::LogSDK("ZBAndroid.GetOnLineData.loginStr" + text);
  const auto parsed = DataStruct::RecordFromText<DataStruct::LoginRepon>(text);
  // Failed passes the parser's own message to fail. Any other status that is not Parsed() drops to
  // the next check, which reports the raw response text instead.
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Debug::LogSDK("GetOnLineData" + parsed.error);
    return Fail(fail, parsed.error);
  }
  // A success code without data is no configuration either; the previous one stays.
  if (!parsed.Parsed() || parsed.value.code != 200 || !parsed.value.data) return Fail(fail, text);
  // Replaces the stored data as a whole, and does so before the delivery, so that whatever the
  // delivery runs already sees the new data.
  _loginData = *parsed.value.data;

  DeliverLoginData(suc, fail, false);
}

void ZBAndroid::GetOnLineDataSuc(Action suc, TextAction fail) {
  ZBSDKBase::GetOnLineDataSuc(suc, fail);
  // Runs after the base step has returned; an empty suc is skipped, because calling an empty
  // function object would throw.
  if (suc) suc();
}

// ---------------------------------------------------------------- ads

void ZBAndroid::ShowBanner(BannerRect rect) {
  ZBSDKBase::ShowBanner(rect);
  Util().ShowBanner();
}

void ZBAndroid::HideBanner() {
  ZBSDKBase::HideBanner();
  Util().HideBanner();
}

void ZBAndroid::ShowInters(BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowInters(complate, scene);
  // Shares the bridge call of ShowIntersByFinish with the level fixed at 1. The move is allowed
  // here because the base already had its own copy.
  Util().ShowIntersByFinish(1, std::move(complate), scene);
}

void ZBAndroid::ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByFinish(level, complate, scene);
  Util().ShowIntersByFinish(level, std::move(complate), scene);
}

void ZBAndroid::ShowIntersByPause(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByPause(level, complate, scene);
  Util().ShowIntersByPause(level, std::move(complate), scene);
}

void ZBAndroid::ShowReward(const std::string&, Action suc, Action fail) {
  // The flag and both callbacks are set before the native call, so an answer finds them ready
  // however soon it arrives. There is one slot for each callback, so a new request replaces the
  // previous pair. The scene is not passed on.
  IsRewardSuc = false;
  RewardAdSuc = std::move(suc);
  RewardAdFail = std::move(fail);
  Util().ShowReward();
}

void ZBAndroid::ShowCustomAd(int sizeX, int sizeY, int posX, int posY) {
  ZBSDKBase::ShowCustomAd(sizeX, sizeY, posX, posY);
  Util().ShowCustomAd(sizeX, sizeY, posX, posY);
}

void ZBAndroid::HideCustomAd() {
  ZBSDKBase::HideCustomAd();
  Util().HideCustomAd();
}

void ZBAndroid::VibrateShort() {
  // Either the bridge or the base handles the request, not both: an open switch vibrates for 50 ms
  // here and returns, a closed one leaves it to the base.
  if (IsOpenVibrate()) return Util().Vibrate(kShortVibrationMs);
  ZBSDKBase::VibrateShort();
}

void ZBAndroid::VibrateLong() {
  if (IsOpenVibrate()) return Util().Vibrate(kLongVibrationMs);
  ZBSDKBase::VibrateLong();
}

void ZBAndroid::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) {
  // The base gets copies, the texture pointer included, so the arguments are still intact for the
  // album call that takes them over.
  ZBSDKBase::SaveImageToAlbum(texture, suc, fail);
  AndroidSaveToAlbum::GetInstance().SaveImageToAlbum(std::move(texture), std::move(suc), std::move(fail));
}

}  // namespace ZembraSDK
