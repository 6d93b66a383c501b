#pragma once
#include <string>

#include "sdk/platforms/editor/zb_editor.h"

namespace Boot {

// The SDK platform of a desktop play that has a backend: the desktop
// implementation's services (login over HTTP, the cloud archive, the online
// data), with ads as a player's desktop has them: no banner drawn over the
// game, interstitials closed at once, rewarded videos granted a second later
// as the native stand-in grants them. The runner's "editor" platform keeps its
// message boxes, which scripts answer.
class DesktopPlayPlatform : public ZembraSDK::ZBEditor {
 public:
  void ShowBanner(ZembraSDK::BannerRect rect) override;
  void HideBanner() override;
  void ShowInters(BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "") override;
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "") override;
  using ZBEditor::ShowReward;
  void ShowReward(const std::string& scene, Action suc, Action fail) override;

 private:
  void CloseInterstitial();
};

// Makes DesktopPlayPlatform the platform the facade installs for the desktop implementation.
void RegisterDesktopPlayPlatform();

}  // namespace Boot
