/*
 * Keeps the iOS settings as static members: the two platform texts are fixed in functions, and
 * everything else can be assigned at run time.
 */
#pragma once
#include <string>

#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the iOS build; on Android only the base's store-ad getters read them.
class ZBiOSConfig {
 public:
  ZBiOSConfig() = delete;

  static inline std::string UMID = PlaceholderIds::AppKey;
  static inline int GameVersion = 1;
  static std::string PlatformString() { return "appstore"; }
  static std::string Platform() { return "3"; }
  static inline bool NeedOnlineData = true;
  static inline std::string TopOnId = "";
  static inline std::string TopOnKey = "";
  static inline std::string TopOnBannerId = "";
  static inline std::string TopOnIntersId = "";
  static inline std::string TopOnRewardId = "";
  static inline std::string AppId = "";
  static inline std::string GEAccessToken = "";
  static inline std::string GEAppKey = "";
  // The spelling differs from IsArchive in the other channels' settings, so code shared between
  // them cannot use one name for both.
  static inline bool IsArchieve = false;
};

}  // namespace ZembraSDK
