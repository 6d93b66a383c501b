#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/service_locator.h"

namespace Engine {
struct Texture2D;
}

namespace ZembraSDK {

// The bridge to the iOS side. This build carries no iOS native SDK, so every
// operation writes a line on the framework channel ("iOSUtil." + operation) and
// gives a neutral result. Main thread only.
class iOSUtil {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;
  using BoolAction = std::function<void(bool)>;

  static iOSUtil& Instance();

  std::string GetOnLineData();
  std::string GetUUID();
  std::string GetHeader();
  bool IsLoadReward();
  void ShowBanner();
  void HideBanner();
  void ShowInters();
  void ShowIntersByFinish(int level);
  // There is no interstitial to wait for: complate hears false at once.
  void ShowIntersByPause(int level, BoolAction complate);
  // There is no video: the platform's reward failure callback runs at once.
  void ShowReward();
  void ShowRate();
  void VibrateShort();
  void VibrateLong();
  void JniLevel(int level);
  // Keeps the callbacks for the receiver's answer; here fail hears at once.
  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail);

  // The pending album request's callbacks; the receiver's SaveImageToAlbumResult calls one.
  Action SaveImageToAlbumSuc;
  TextAction SaveImageToAlbumFail;

 private:
  friend class Engine::ServiceLocator;
  iOSUtil() = default;
};

}  // namespace ZembraSDK
