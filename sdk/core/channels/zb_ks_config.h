/*
 * Keeps the Kuaishou channel's settings as static members, with the platform texts fixed in
 * functions and the others assignable at run time.
 */
#pragma once
#include <string>

#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the Kuaishou mini-game channel; not read in the Android build.
class ZBKSConfig {
 public:
  ZBKSConfig() = delete;

  static std::string PlatformString() { return "kuaishou"; }
  static std::string Platform() { return "1"; }
  static inline std::string UMID = PlaceholderIds::AppKey;
  static inline int GameVersion = 1;
  static inline bool NeedOnlineData = true;
  static inline bool IsArchive = false;
  // The three ad units begin with the same placeholder but are stored apart, so setting one does
  // not set the others.
  static inline std::string BannerId = PlaceholderIds::AdUnitId;
  static inline std::string RewardId = PlaceholderIds::AdUnitId;
  static inline std::string IntersId = PlaceholderIds::AdUnitId;
  static inline std::string GEAccessToken = "";
  static inline std::string GEAppKey = "";
  static inline std::string AppID = "";
};

}  // namespace ZembraSDK
