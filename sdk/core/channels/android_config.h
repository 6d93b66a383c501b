#pragma once
#include <string>

#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// Settings of the Android build, read by the Android implementation.
class AndroidConfig {
 public:
  AndroidConfig() = delete;

  // The application key (header "umid").
  static inline std::string UMID = PlaceholderIds::AppKey;
  static inline int GameVersion = 1;
  // Header "platform".
  static std::string Platform() { return "2"; }
  // Top offset passed with every interstitial request.
  static inline float IntersTop = 300.0f;
  // Whether the consent dialog and the real-name check may run at start-up.
  static inline bool IsPrivacy = false;
  static inline bool IsRealName = false;
  // Analytics-engine credentials; not read on Android.
  static inline std::string GEAccessToken = "";
  static inline std::string GEAppKey = "";
};

}  // namespace ZembraSDK
