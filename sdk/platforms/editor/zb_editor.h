#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "sdk/core/zb_sdk_base.h"

namespace Engine {
class GameObject;
}

namespace ZembraSDK {

// Makes ZBEditor the platform the facade installs when SDKConfig::AddEditorComponent is true.
void RegisterEditorPlatform();

// The desktop test implementation: ads and platform services are played with
// the framework's message boxes and a simulated banner, so the whole game and
// SDK run without any native side. Settings come from ZBEditorConfig.
class ZBEditor : public ZBSDKBase {
 public:
  static constexpr const char* BannerPath = "SDKPrefabs/BannerImage";

  void GetOnLineDataSuc(Action suc, TextAction fail) override;
  void ShowBanner(BannerRect rect) override;
  void HideBanner() override;
  void ShowInters(BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "") override;
  using ZBSDKBase::ShowReward;
  // OK grants the video, Cancel refuses it; either way RewardClose follows.
  void ShowReward(const std::string& scene, Action suc, Action fail) override;
  bool IsArchive() override;
  bool IsPrivacy() override;
  std::string GetOpenId() override;
  void QueryInviteData(std::function<void(const std::vector<DataStruct::InviteDataList>&)> callback) override;
  void GetUserInfo(std::function<void(const DataStruct::UserInfo&)> suc,
                   std::function<void(int code, const std::string& text)> fail) override;
  void VibrateShort() override;
  void VibrateLong() override;
  // Writes the picture as a PNG under the SDK file root.
  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) override;

  // The simulated banner; none until the first banner.
  Engine::Ref<Engine::GameObject> _bannerGo;

 private:
  // The message box of a simulated interstitial; OK closes it as shown.
  void ShowIntersAlert(const std::string& text);
};

}  // namespace ZembraSDK
