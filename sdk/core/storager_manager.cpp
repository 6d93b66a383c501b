/*
 * Wraps the preference store with key prefixing and an optional mirror. Writes and deletes resolve
 * the key once, open a batch, change the local store and then tell the mirror under the same
 * resolved key. Reads and HasKey resolve the key too but consult only the local store.
 */
#include "sdk/core/storager_manager.h"

#include "engine/storage/preferences.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/storage_mirror.h"

namespace ZembraSDK {

using Engine::PreferenceBatch;
using Engine::Preferences;

StoragerManager& StoragerManager::Instance() {
  static StoragerManager instance;
  return instance;
}

std::string StoragerManager::EffectiveKey(std::string_view key) const {
  // With GameName "Demo" and the prefix on, "zb_login_times" becomes "Demozb_login_times". Turning
  // the prefix on or off, or changing the name while it is on, makes values stored under the
  // earlier key unreachable through this class.
  return SDKConfig::ArchivesAddPrefix ? SDKConfig::GameName + std::string(key) : std::string(key);
}

void StoragerManager::SetString(const std::string& key, const std::string& val) {
  const std::string stored = EffectiveKey(key);
  // Declared before both writes so that its scope, which lasts to the end of the function, covers
  // the mirror's own storing as well.
  const PreferenceBatch batch;
  Preferences::SetString(stored, val);
  if (mirror) mirror->SetString(stored, val);
}

std::string StoragerManager::GetString(const std::string& key, const std::string& defaultVal) const {
  return Preferences::GetString(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetInt(const std::string& key, int val) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::SetInt(stored, val);
  if (mirror) mirror->SetInt(stored, val);
}

int StoragerManager::GetInt(const std::string& key, int defaultVal) const {
  return Preferences::GetInt(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetFloat(const std::string& key, float val) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::SetFloat(stored, val);
  if (mirror) mirror->SetFloat(stored, val);
}

float StoragerManager::GetFloat(const std::string& key, float defaultVal) const {
  return Preferences::GetFloat(EffectiveKey(key), defaultVal);
}

bool StoragerManager::HasKey(const std::string& key) const { return Preferences::HasKey(EffectiveKey(key)); }

void StoragerManager::DeleteKey(const std::string& key) {
  const std::string stored = EffectiveKey(key);
  const PreferenceBatch batch;
  Preferences::DeleteKey(stored);
  if (mirror) mirror->DeleteKey(stored);
}

}  // namespace ZembraSDK
