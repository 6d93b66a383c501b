#pragma once
#include <memory>
#include <string>

#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {

// The iOS platform implementation. Identity and switches come from
// ZBiOSConfig; the online data arrives from the iOS side at the receiver
// "iOSReceiverObj"; this build has no iOS ad SDK, so ads report that nothing
// was shown. Everything not overridden keeps the base behaviour.
class ZBiOS : public ZBSDKBase {
 public:
  // The base start-up, then the receiver of the iOS answers (one per app).
  void Init() override;
  std::string GetUMID() override;
  int GetGameVersion() override;
  std::string GetPlatformString() override;
  std::string GetPlatform() override;
  std::string GetUUID() override;
  bool IsUseOnlineData() override;
  bool IsArchive() override;

  // Waits for the receiver's SDKInitComplete, which calls one of them.
  void GetOnLineData(Action suc, TextAction fail) override;
  // Parses the online data text the iOS side announced and delivers it; a
  // text that is empty or not login data reaches the login failure callback.
  void AcceptOnlineData(const std::string& text);

  void ShowBanner(BannerRect rect) override;
  void HideBanner() override;
  void ShowInters(BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "") override;
  using ZBSDKBase::ShowReward;
  void ShowReward(const std::string& scene, Action suc, Action fail) override;
  bool IsLoadReward() override;
  void VibrateShort() override;
  void VibrateLong() override;
  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) override;

  // The pending online-data request, answered by the receiver.
  Action LoginSuc;
  TextAction LoginFail;
};

}  // namespace ZembraSDK
