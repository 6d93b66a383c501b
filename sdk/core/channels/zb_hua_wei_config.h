/*
 * Keeps the Huawei channel's settings as static members, with the platform texts fixed in
 * functions and the others assignable at run time.
 */
#pragma once
#include <string>

#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the Huawei store channel; not read in the Android build.
class ZBHuaWeiConfig {
 public:
  ZBHuaWeiConfig() = delete;

  static std::string PlatformString() { return "huawei"; }
  static std::string Platform() { return "1"; }
  static inline std::string UMID = PlaceholderIds::AppKey;
  static inline int GameVersion = 1;
  static inline bool NeedOnlineData = true;
  static inline bool IsArchive = false;
  // Banner, reward and interstitial units are separate copies of one placeholder, so they are
  // assigned one by one.
  static inline std::string BannerId = PlaceholderIds::AdUnitId;
  static inline std::string RewardId = PlaceholderIds::AdUnitId;
  static inline std::string IntersId = PlaceholderIds::AdUnitId;
  static inline std::string GEAccessToken = "";
  static inline std::string AppID = "";
};

}  // namespace ZembraSDK
