#pragma once
#include <string_view>

namespace ZembraFramework {

// The stored names of the sound switches and volumes. The SDK's StoragerManager
// publishes these same names as its key fields and takes them from here, so
// the framework never looks up to the SDK. They are plain preferences: never
// prefixed, never mirrored into the cloud archive.
struct AudioStorageKeys {
  // int: 0 = music on, 1 = off.
  static constexpr std::string_view switchBGMKey = "zb_switchBGMKey";
  // int: 0 = effects on, 1 = off.
  static constexpr std::string_view switchEffectAudioKey = "zb_SwitchEffectAudioKey";
  // float, 0..1.
  static constexpr std::string_view bgmVolumeKey = "zb_bgmVolumeKey";
  static constexpr std::string_view effectVolumeKey = "zb_effectVolumeKey";
};

}  // namespace ZembraFramework
