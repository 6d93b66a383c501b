#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service_locator.h"
#include "framework/audio/audio_storage_keys.h"

namespace ZembraSDK {

class StorageMirror;

// The SDK's storage wrapper and the one place the shared storage key names
// are spelt.
//
// Keys on the wrapper path go through the operations below: they get
// SDKConfig::GameName in front while SDKConfig::ArchivesAddPrefix is on (both
// read at every call), and every write and delete is handed on to the cloud
// archive pool after the local store. Keys on the direct path (the sound and
// vibration switches, the volumes, the current level) are read and written by
// their owners in the preference store under exactly the name held here.
//
// The archive pool lives above this layer; it registers itself as the mirror
// when it is first used. Keys written or deleted before that are remembered
// and handed over, with their current local value, when it registers.
class StoragerManager {
 public:
  static StoragerManager& Instance();

  StoragerManager(const StoragerManager&) = delete;
  StoragerManager& operator=(const StoragerManager&) = delete;

  // Wrapper path.
  // int: completed SDK start-ups on this device.
  const std::string zb_login_times = "zb_login_times";
  // int: distinct calendar days on which the SDK started.
  const std::string zb_login_days = "zb_login_days";
  // string: date of the last start-up, "yyyy-MM-dd".
  const std::string zb_cur_login_date = "zb_cur_login_date";
  // int: 1 once real-name verification passed.
  const std::string zb_isVerified = "zb_isVerified";
  // int: 1 once the privacy terms were accepted.
  const std::string zb_isPrivacy = "zb_isPrivacy";
  // int counters of requests that passed the facade's checks.
  const std::string intersTime = "zb_show_inters_times";
  const std::string rewardTime = "zb_show_reward_times";
  const std::string bannerTime = "zb_show_banner_times";

  // Direct path. Switches are ints, 0 = on, 1 = off; volumes floats 0..1. The
  // sound names belong to the framework's audio manager and are taken from it.
  const std::string switchBGMKey{ZembraFramework::AudioStorageKeys::switchBGMKey};
  const std::string switchEffectAudioKey{ZembraFramework::AudioStorageKeys::switchEffectAudioKey};
  const std::string switchVibrateKey = "zb_SwitchVibrateKey";
  const std::string bgmVolumeKey{ZembraFramework::AudioStorageKeys::bgmVolumeKey};
  const std::string effectVolumeKey{ZembraFramework::AudioStorageKeys::effectVolumeKey};
  // int: level number of the level last started; absent reads as 1.
  const std::string zb_cur_level = "zb_cur_level";
  // string: mode name of the level last started.
  const std::string zb_cur_level_model = "zb_cur_level_model";

  // The key the store uses for a logical key.
  std::string EffectiveKey(std::string_view key) const;

  void SetString(const std::string& key, const std::string& val);
  std::string GetString(const std::string& key, const std::string& defaultVal = "") const;
  void SetInt(const std::string& key, int val);
  int GetInt(const std::string& key, int defaultVal = 0) const;
  void SetFloat(const std::string& key, float val);
  float GetFloat(const std::string& key, float defaultVal = 0) const;
  bool HasKey(const std::string& key) const;
  // Removes the local value and any pooled archive value of the key.
  void DeleteKey(const std::string& key);

  // The one mirror of wrapper writes; null stops mirroring. A new mirror first
  // receives every key changed while there was none.
  void SetMirror(StorageMirror* mirror);

 private:
  StorageMirror* mirror = nullptr;
  // Effective keys changed while no mirror was registered, each once, oldest first.
  std::vector<std::string> unmirrored;

  void Unmirrored(const std::string& key);

  friend class Engine::ServiceLocator;
  StoragerManager() = default;
};

}  // namespace ZembraSDK
