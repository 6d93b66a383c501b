/*
 * Gives ads an immediate or timed outcome in place of a display. Each interstitial call passes
 * through the base class and is then closed at once by one shared helper, while a reward finishes
 * in a delayed callback.
 */
#include "app/boot/desktop_play_platform.h"

#include <utility>

#include "engine/core/game_object.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_manager.h"

namespace Boot {
namespace {

// As long as the native stand-in takes to grant a video.
constexpr float kRewardSeconds = 1.0f;

}  // namespace

void RegisterDesktopPlayPlatform() {
  // Only a factory is stored here; the component is created when that factory is called with a
  // root object.
  ZembraSDK::ZBSDKManager::EditorPlatform = [](Engine::GameObject& root) -> ZembraSDK::ZBSDKBase* {
    return root.AddComponent<DesktopPlayPlatform>();
  };
}

// The qualified call goes straight to ZBSDKBase, bypassing any ZBEditor version; an unqualified
// one would call this method again.
void DesktopPlayPlatform::ShowBanner(ZembraSDK::BannerRect rect) { ZBSDKBase::ShowBanner(rect); }

void DesktopPlayPlatform::HideBanner() { ZBSDKBase::HideBanner(); }

void DesktopPlayPlatform::ShowInters(BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowInters(std::move(complate), scene);
  CloseInterstitial();
}

void DesktopPlayPlatform::ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByFinish(level, std::move(complate), scene);
  CloseInterstitial();
}

void DesktopPlayPlatform::ShowIntersByPause(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByPause(level, std::move(complate), scene);
  CloseInterstitial();
}

void DesktopPlayPlatform::CloseInterstitial() {
  // A copy: the callback may request the next interstitial.
  const BoolAction callback = InterstitialCallback;
  // With no callback set, the close event is still raised, and it always follows the callback.
  if (callback) callback(true);
  ZembraSDK::SDKEvent::IntersClose.Raise();
}

void DesktopPlayPlatform::ShowReward(const std::string& scene, Action suc, Action fail) {
  ZBSDKBase::ShowReward(scene, std::move(suc), std::move(fail));
  Invoke(
      [this] {
        // Set before the callback and the close event, so code run by either already sees the
        // reward as earned.
        IsRewardSuc = true;
        // A copy: the callback may ask for the next video.
        const Action callback = RewardAdSuc;
        if (callback) callback();
        ZembraSDK::SDKEvent::RewardClose.Raise(true);
      },
      kRewardSeconds);
}

}  // namespace Boot
