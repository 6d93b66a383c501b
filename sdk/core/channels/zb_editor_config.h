#pragma once
#include <string>

#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the base implementation and the desktop test implementation.
class ZBEditorConfig {
 public:
  ZBEditorConfig() = delete;

  static inline std::string UMID = PlaceholderIds::TestKey;
  static inline std::string OpenId = PlaceholderIds::TestOpenId;
  static inline std::string PlatformString = "wx";
  static inline int GameVersion = 1;
  // Start without online configuration when it cannot be had.
  static inline bool IsEnterGameNoData = true;
  static inline std::string Platform = "1";
  static inline bool NeedOnlineData = true;
  static inline bool IsPrivacy = false;
  static inline bool IsArchive = false;
  // (0, 0, screen width, 300), measured at first use.
  static BannerRect& BannerStyle() {
    static BannerRect style = ScreenWideBanner(300);
    return style;
  }
  static inline std::string AvatarUrl = PlaceholderIds::AvatarUrl;
};

}  // namespace ZembraSDK
