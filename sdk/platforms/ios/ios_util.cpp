/*
 * Answers iOS bridge calls without a native side: each operation logs its name, and queries return
 * an empty text or false. Operations that carry a result report failure before they return, so
 * callers must be ready for their callback to run inside the call.
 */
#include "sdk/platforms/ios/ios_util.h"

#include <utility>

#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

void Log(const std::string& operation) { ZembraFramework::Utility::Debug::LogFM("iOSUtil." + operation); }

}  // namespace

iOSUtil& iOSUtil::Instance() { return Engine::ServiceLocator::Current().Get<iOSUtil>(); }

std::string iOSUtil::GetOnLineData() {
  Log("GetOnLineData");
  return "";
}

std::string iOSUtil::GetUUID() {
  Log("GetUUID");
  return "";
}

std::string iOSUtil::GetHeader() {
  Log("GetHeader");
  return "";
}

bool iOSUtil::IsLoadReward() {
  Log("IsLoadReward");
  return false;
}

void iOSUtil::ShowBanner() { Log("ShowBanner"); }
void iOSUtil::HideBanner() { Log("HideBanner"); }
void iOSUtil::ShowInters() { Log("ShowInters"); }
void iOSUtil::ShowIntersByFinish(int) { Log("ShowIntersByFinish"); }

void iOSUtil::ShowIntersByPause(int, BoolAction complate) {
  Log("ShowIntersByPause");
  if (complate) complate(false);
}

void iOSUtil::ShowReward() {
  Log("ShowReward");
  ZBSDKBase* platform = CurrentPlatform();
  // The failure callback lives on the current platform object, so without a platform there is
  // nobody to tell.
  if (!platform) return;
  // A copy: the callback may start the next video and replace it.
  const ZBSDKBase::Action fail = platform->RewardAdFail;
  if (fail) fail();
}

void iOSUtil::ShowRate() { Log("ShowRate"); }
void iOSUtil::VibrateShort() { Log("VibrateShort"); }
void iOSUtil::VibrateLong() { Log("VibrateLong"); }
void iOSUtil::JniLevel(int) { Log("JniLevel"); }

void iOSUtil::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D>, Action suc, TextAction fail) {
  Log("SaveImageToAlbum");
  SaveImageToAlbumSuc = std::move(suc);
  SaveImageToAlbumFail = std::move(fail);
  // A copy is called because the callback may start another save, which would replace the member
  // while it is still running.
  const TextAction failNow = SaveImageToAlbumFail;
  if (failNow) failNow("iOSUtil.SaveImageToAlbum.fail");
}

}  // namespace ZembraSDK
