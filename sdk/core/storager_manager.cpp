#include "sdk/core/storager_manager.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/storage/preferences.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/storage_mirror.h"

namespace ZembraSDK {

using Engine::PreferenceBatch;
using Engine::Preferences;

StoragerManager& StoragerManager::Instance() { return Engine::ServiceLocator::Current().Get<StoragerManager>(); }

std::string StoragerManager::EffectiveKey(std::string_view key) const {
  // With GameName "Demo" and the prefix on, "zb_login_times" becomes "Demozb_login_times". Turning
  // the prefix on or off, or changing the name while it is on, makes values stored under the
  // earlier key unreachable through this class.
  return SDKConfig::ArchivesAddPrefix ? SDKConfig::GameName + std::string(key) : std::string(key);
}

void StoragerManager::SetString(const std::string& key, const std::string& val) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::SetString(stored, val);
  if (mirror)
    mirror->SetString(stored, val);
  else
    Unmirrored(stored);
}

std::string StoragerManager::GetString(const std::string& key, const std::string& defaultVal) const {
  return Preferences::GetString(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetInt(const std::string& key, int val) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::SetInt(stored, val);
  if (mirror)
    mirror->SetInt(stored, val);
  else
    Unmirrored(stored);
}

int StoragerManager::GetInt(const std::string& key, int defaultVal) const {
  return Preferences::GetInt(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetFloat(const std::string& key, float val) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::SetFloat(stored, val);
  if (mirror)
    mirror->SetFloat(stored, val);
  else
    Unmirrored(stored);
}

float StoragerManager::GetFloat(const std::string& key, float defaultVal) const {
  return Preferences::GetFloat(EffectiveKey(key), defaultVal);
}

bool StoragerManager::HasKey(const std::string& key) const { return Preferences::HasKey(EffectiveKey(key)); }

void StoragerManager::DeleteKey(const std::string& key) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::DeleteKey(stored);
  if (mirror)
    mirror->DeleteKey(stored);
  else
    Unmirrored(stored);
}

void StoragerManager::SetMirror(StorageMirror* mirror_) {
  mirror = mirror_;
  if (!mirror || unmirrored.empty()) return;
  // What local storage holds now is what the archive should get; a key gone from it is a delete.
  const PreferenceBatch batch;
  for (const std::string& key : unmirrored) {
    const std::optional<Engine::PreferenceValue> value = Preferences::GetValue(key);
    if (!value) {
      mirror->DeleteKey(key);
      continue;
    }
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>) mirror->SetInt(key, v);
          if constexpr (std::is_same_v<V, float>) mirror->SetFloat(key, v);
          if constexpr (std::is_same_v<V, std::string>) mirror->SetString(key, v);
        },
        *value);
  }
  unmirrored.clear();
}

void StoragerManager::Unmirrored(const std::string& key) {
  if (std::find(unmirrored.begin(), unmirrored.end(), key) == unmirrored.end()) unmirrored.push_back(key);
}

}  // namespace ZembraSDK
