#pragma once

namespace ZembraSDK {

// The collector's reserved event names.
struct UpDataType {
  static constexpr const char* install = "$install";
  static constexpr const char* login = "$login";
  static constexpr const char* damnit = "$damnit";
  static constexpr const char* setProfile = "$setProfile";
  // Two dollar signs: that is the collector's name for it.
  static constexpr const char* setProfileOnce = "$$setProfileOnce";
  static constexpr const char* incProfile = "$incProfile";
};

}  // namespace ZembraSDK
