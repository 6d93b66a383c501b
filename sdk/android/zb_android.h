#pragma once
#include <memory>
#include <string>

#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {

// The Android platform implementation: identity from the native SDK and the
// Android settings (AndroidConfig), the online configuration from the native
// channel login, and every ad request forwarded to the native SDK through
// AndroidUtil. Its receiver object "androidReceiverObj" brings the native
// answers back. Everything not overridden keeps the base behaviour.
class ZBAndroid : public ZBSDKBase {
 public:
  // The base start-up, then the receiver of the native answers.
  void Init() override;
  std::string GetUMID() override;
  int GetGameVersion() override;
  std::string GetPlatform() override;
  // The native channel name; "" when the native SDK fails.
  std::string GetPlatformString() override;
  // The uuid of the native header; "" without one.
  std::string GetUUID() override;
  // The native open id; "" when the native SDK fails.
  std::string GetOpenId() override;
  bool IsPrivacy() override;
  bool IsRealName() override;
  // By the configuration's isAgeApp: 1 → 8, 2 → 12, 5 → 7, 100 → 0, else 16.
  int GetAge() override;

  // Reads the channel login's response from the native SDK. Unlike the HTTP
  // login it keeps no user tag and reports no completion.
  void GetOnLineData(Action suc, TextAction fail) override;
  void GetOnLineDataSuc(Action suc, TextAction fail) override;

  void ShowBanner(BannerRect rect) override;
  void HideBanner() override;
  void ShowInters(BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "") override;
  using ZBSDKBase::ShowReward;
  // The result arrives later at the receiver, which calls suc or fail.
  void ShowReward(const std::string& scene, Action suc, Action fail) override;
  void ShowCustomAd(int sizeX = 0, int sizeY = 0, int posX = 0, int posY = 0) override;
  void HideCustomAd() override;
  void VibrateShort() override;
  void VibrateLong() override;
  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) override;
};

}  // namespace ZembraSDK
