#pragma once
#include <string>

#include "engine/core/service_locator.h"

namespace ZembraSDK {

// Conversion reports to the WeChat host. This build runs on no such host, so
// every report is dropped.
class WeChatUtil {
 public:
  static WeChatUtil& Instance();

  void DnSetOpenId(const std::string&) {}
  void DnOnRegister() {}
  void DnOnReActive() {}
  void DnOnAddToWishlist() {}
  void DnOnShare() {}
  void DnOnCreateRole(const std::string&) {}
  void DnOnTutorialFinish() {}
  void DnOnUpdateLevel(int) {}
  void DnOnViewContent() {}
  void DnOnViewMall() {}
  void DnOnViewActivity() {}

 private:
  friend class Engine::ServiceLocator;
  WeChatUtil() = default;
};

}  // namespace ZembraSDK
