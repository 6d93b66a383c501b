/*
 * Keeps the WeChat channel's settings as static members of a class without instances. Fixed
 * platform texts are functions; the rest are variables, so an assignment is seen by every later
 * read.
 */
#pragma once
#include <string>

#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the WeChat mini-game channel; not read in the Android build.
class WeChatConfig {
 public:
  WeChatConfig() = delete;

  static std::string PlatformString() { return "wx"; }
  // Both systems give "1", so this value cannot tell them apart.
  static std::string PlatformIos() { return "1"; }
  static std::string PlatformAndroid() { return "1"; }
  static inline std::string UMID = PlaceholderIds::TestKey;
  static inline int GameVersion = 1;
  static inline std::string AppID = "";
  static inline std::string Appsecret = "";
  static inline bool IsArchive = false;
  static inline bool CloudArchive = false;
  static inline bool IsEnterGameNoData = true;
  // Six separate strings with one starting value: changing one leaves the other five as they were.
  static inline std::string BannerId = PlaceholderIds::AdUnitId;
  static inline std::string RewardId = PlaceholderIds::AdUnitId;
  static inline std::string IntersId = PlaceholderIds::AdUnitId;
  static inline std::string MoreGrid = PlaceholderIds::AdUnitId;
  static inline std::string MatrixGrid = PlaceholderIds::AdUnitId;
  static inline std::string SingleGrid = PlaceholderIds::AdUnitId;
  // (0, 0, screen width, 300), measured at first use.
  static BannerRect& BannerStyle() {
    // The screen is measured on the first call only; later calls return the same object, with any
    // edits made to it.
    static BannerRect style = ScreenWideBanner(300);
    return style;
  }
  static inline std::string CloudEnvId = "";
  static inline std::string GEAccessToken = "";
  static inline std::string GEAppKey = "";
  static inline std::string ShareLocationMenu = "menu";
  static inline std::string ShareLocationReward = "reward";
  // Unlike the two above, this text starts with a capital, which matters in exact comparisons.
  static inline std::string ShareLocationInvite = "Invite";
  // The qualifier is needed: inside the class the bare name would mean this member itself.
  static inline std::string ClubImageUrl = PlaceholderIds::ClubImageUrl;
  static inline bool IsOpenDnSDK = false;
  static inline std::string DnAppId = "";
  static inline std::string DnSecretKey = "";
  static inline std::string DnDataId = "";
};

}  // namespace ZembraSDK
