/*
 * Turns text messages from the native iOS side into callbacks and SDK events. The constructor
 * binds three message names to methods, and each method reads its text and passes the outcome on.
 * Reward and start-up messages go to the running platform, album messages to the callbacks kept in
 * iOSUtil.
 */
#include "sdk/platforms/ios/ios_receiver.h"

#include "engine/core/world.h"
#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/sdk_event.h"
#include "sdk/platforms/ios/ios_util.h"
#include "sdk/platforms/ios/zb_ios.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

}  // namespace

iOSReceiver::iOSReceiver() {
  OnNativeMessage("CallRewardComplete", [this](const std::string& text) { CallRewardComplete(text); });
  OnNativeMessage("SaveImageToAlbumResult", [this](const std::string& text) { SaveImageToAlbumResult(text); });
  OnNativeMessage("SDKInitComplete", [this](const std::string& text) { SDKInitComplete(text); });
}

void iOSReceiver::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

void iOSReceiver::CallRewardComplete(const std::string& text) {
  Debug::LogSDK("iOSReceiver.CallRewardComplete.message = " + text);
  ZBSDKBase* platform = CurrentPlatform();
  // Only the exact text "1" counts as earned; an empty text or "true" takes the failure path.
  const bool earned = text == "1";
  if (platform) {
    platform->IsRewardSuc = earned;
    // A copy: the callback may start the next video and replace it.
    const ZBSDKBase::Action callback = earned ? platform->RewardAdSuc : platform->RewardAdFail;
    if (callback) callback();
  }
  // Raised after the callback, and also when there is no platform or no callback.
  SDKEvent::RewardClose.Raise(earned);
}

void iOSReceiver::SaveImageToAlbumResult(const std::string& text) {
  iOSUtil& util = iOSUtil::Instance();
  if (text == "1") {
    // Copied first, because the callback may start another save, which reassigns this member while
    // it runs.
    const iOSUtil::Action suc = util.SaveImageToAlbumSuc;
    if (suc) suc();
  } else {
    const iOSUtil::TextAction fail = util.SaveImageToAlbumFail;
    if (fail) fail(text);
  }
}

void iOSReceiver::SDKInitComplete(const std::string& text) {
  Debug::LogSDK("iOSReceiver.SDKInitComplete.message = " + text);
  // The cast gives null both for another platform type and for no platform at all, so one check
  // covers both.
  auto* platform = dynamic_cast<ZBiOS*>(CurrentPlatform());
  if (!platform) return Debug::LogSDK("iOSReceiver.SDKInitComplete.error = the platform is not iOS");
  platform->AcceptOnlineData(iOSUtil::Instance().GetOnLineData());
}

}  // namespace ZembraSDK
