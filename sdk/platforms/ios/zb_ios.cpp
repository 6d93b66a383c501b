/*
 * Implements the platform for iOS, partly through iOSUtil and partly with fixed answers. Login
 * runs in two steps: GetOnLineData stores the callbacks, and AcceptOnlineData, called by the
 * receiver, parses the text and answers them. Init creates that receiver, so it must run before
 * native messages can arrive.
 */
#include "sdk/platforms/ios/zb_ios.h"

#include <utility>

#include "engine/core/world.h"
#include "framework/utility/debug.h"
#include "sdk/core/channels/zb_ios_config.h"
#include "sdk/core/records/login_data.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_event.h"
#include "sdk/platforms/ios/ios_receiver.h"
#include "sdk/platforms/ios/ios_util.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

iOSUtil& Util() { return iOSUtil::Instance(); }

}  // namespace

void ZBiOS::Init() {
  ZBSDKBase::Init();
  Engine::World& world = Engine::World::Current();
  // A second Init finds the component and creates nothing. An object of that name without the
  // component does not count, and a new one is made.
  if (Engine::GameObject* existing = world.Find(iOSReceiver::ObjectName);
      !existing || !existing->GetComponent<iOSReceiver>())
    world.CreateObject(iOSReceiver::ObjectName)->AddComponent<iOSReceiver>();
  Debug::LogSDK("ZBiOS.Init");
}

std::string ZBiOS::GetUMID() { return ZBiOSConfig::UMID; }
int ZBiOS::GetGameVersion() { return ZBiOSConfig::GameVersion; }
std::string ZBiOS::GetPlatformString() { return ZBiOSConfig::PlatformString(); }
std::string ZBiOS::GetPlatform() { return ZBiOSConfig::Platform(); }
std::string ZBiOS::GetUUID() { return Util().GetUUID(); }
bool ZBiOS::IsUseOnlineData() { return ZBiOSConfig::NeedOnlineData; }
bool ZBiOS::IsArchive() { return ZBiOSConfig::IsArchieve; }

void ZBiOS::GetOnLineData(Action suc, TextAction fail) {
  // Nothing is answered here. A second request before the answer replaces the first, whose
  // callbacks then never run.
  LoginSuc = std::move(suc);
  LoginFail = std::move(fail);
}

void ZBiOS::AcceptOnlineData(const std::string& text) {
  // One outcome per request: a callback may start the next one.
  Action suc = std::exchange(LoginSuc, nullptr);
  TextAction fail = std::exchange(LoginFail, nullptr);
  if (text.empty()) return Fail(fail, " iOSUtil.Instance.GetOnLineData fail");
  Debug::LogSDK("ZBiOS.GetOnLineData.str = " + text);
  const auto parsed = DataStruct::RecordFromText<DataStruct::LoginData>(text);
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Debug::LogSDK("GetOnLineData" + parsed.error);
    return Fail(fail, parsed.error);
  }
  // Text that neither failed nor parsed is handed to the failure callback itself, as there is no
  // parse error to give.
  if (!parsed.Parsed()) return Fail(fail, text);
  _loginData = parsed.value;
  // The login data is already stored, so suc can read it. The copy below is taken afterwards: if
  // suc replaces the data, subscribers get the replacement.
  if (suc) suc();
  // Subscribers get their own copy: one of them may replace the login data.
  const DataStruct::LoginData accepted = *_loginData;
  SDKEvent::GetOnlineDataSuc.Raise(accepted);
}

void ZBiOS::ShowBanner(BannerRect) {}
void ZBiOS::HideBanner() {}
void ZBiOS::ShowInters(BoolAction, const std::string&) {}
void ZBiOS::ShowIntersByPause(int, BoolAction, const std::string&) {}

void ZBiOS::ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByFinish(level, complate, scene);
  if (complate) complate(false);
}

void ZBiOS::ShowReward(const std::string&, Action suc, Action fail) {
  RewardAdSuc = std::move(suc);
  RewardAdFail = std::move(fail);
  // Cleared before the callback runs, so that it cannot read the result of an earlier video.
  IsRewardSuc = false;
  // Copied because the callback may call ShowReward again and overwrite the member.
  const Action failNow = RewardAdFail;
  if (failNow) failNow();
}

bool ZBiOS::IsLoadReward() { return false; }

void ZBiOS::VibrateShort() {
  ZBSDKBase::VibrateShort();
  Util().VibrateShort();
}

void ZBiOS::VibrateLong() {
  ZBSDKBase::VibrateLong();
  Util().VibrateLong();
}

void ZBiOS::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) {
  // The base gets null callbacks, so only the iOSUtil call below answers the caller. It must come
  // first: the next line moves texture away and leaves it null.
  ZBSDKBase::SaveImageToAlbum(texture, nullptr, nullptr);
  Util().SaveImageToAlbum(std::move(texture), std::move(suc), std::move(fail));
}

}  // namespace ZembraSDK
