#pragma once
#include <string>

#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the QQ mini-game channel; not read in the Android build.
class ZBQQConfig {
 public:
  ZBQQConfig() = delete;

  static std::string PlatformString() { return "qq"; }
  static std::string Platform() { return "1"; }
  static inline std::string UMID = PlaceholderIds::AppKey;
  static inline int GameVersion = 1;
  static inline bool IsArchive = false;
  static inline bool NeedOnlineData = true;
  static inline std::string BannerId = PlaceholderIds::AdUnitId;
  static inline std::string RewardId = PlaceholderIds::AdUnitId;
  static inline std::string IntersId = PlaceholderIds::AdUnitId;
  static inline std::string AppID = "";
  // (0, 0, screen width, 100), measured at first use.
  static BannerRect& BannerStyle() {
    static BannerRect style = ScreenWideBanner(100);
    return style;
  }
};

}  // namespace ZembraSDK
