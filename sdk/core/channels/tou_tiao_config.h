/*
 * Keeps the Toutiao channel's settings as static members. Fixed texts are functions, while the
 * rest are variables that can be assigned at run time.
 */
#pragma once
#include <string>

#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the Toutiao mini-game channel; not read in the Android build.
class TouTiaoConfig {
 public:
  TouTiaoConfig() = delete;

  static std::string PlatformString() { return "tt"; }
  static std::string PlatformIos() { return "1"; }
  static std::string PlatformAndroid() { return "1"; }
  static inline std::string UMID = PlaceholderIds::TestKey;
  static inline int GameVersion = 1;
  static inline bool IsEnterGameNoData = false;
  static inline std::string AppID = PlaceholderIds::TouTiaoAppId;
  // The three ad units start from one placeholder but are separate strings, so each needs its own
  // assignment.
  static inline std::string BannerId = PlaceholderIds::TouTiaoAdUnitId;
  static inline std::string RewardId = PlaceholderIds::TouTiaoAdUnitId;
  static inline std::string IntersId = PlaceholderIds::TouTiaoAdUnitId;
  // (0, 0, screen width, 300), measured at first use.
  static BannerRect& BannerStyle() {
    // Built once, so a later change of screen width does not alter it; writes through the returned
    // reference do last.
    static BannerRect style = ScreenWideBanner(300);
    return style;
  }
  static inline bool NeedOnlineData = true;
  static inline std::string GEAccessToken = "";
  static inline std::string GEAppKey = "";
};

}  // namespace ZembraSDK
