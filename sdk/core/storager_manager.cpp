#include "sdk/core/storager_manager.h"

#include "engine/storage/preferences.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/archives_manager.h"

namespace ZembraSDK {

using Engine::Preferences;

StoragerManager& StoragerManager::Instance() {
  static StoragerManager instance;
  return instance;
}

std::string StoragerManager::EffectiveKey(std::string_view key) const {
  return SDKConfig::ArchivesAddPrefix ? SDKConfig::GameName + std::string(key) : std::string(key);
}

void StoragerManager::SetString(const std::string& key, const std::string& val) {
  const std::string stored = EffectiveKey(key);
  Preferences::SetString(stored, val);
  ArchivesManager::Instance().SetString(stored, val);
}

std::string StoragerManager::GetString(const std::string& key, const std::string& defaultVal) const {
  return Preferences::GetString(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetInt(const std::string& key, int val) {
  const std::string stored = EffectiveKey(key);
  Preferences::SetInt(stored, val);
  ArchivesManager::Instance().SetInt(stored, val);
}

int StoragerManager::GetInt(const std::string& key, int defaultVal) const {
  return Preferences::GetInt(EffectiveKey(key), defaultVal);
}

void StoragerManager::SetFloat(const std::string& key, float val) {
  const std::string stored = EffectiveKey(key);
  Preferences::SetFloat(stored, val);
  ArchivesManager::Instance().SetFloat(stored, val);
}

float StoragerManager::GetFloat(const std::string& key, float defaultVal) const {
  return Preferences::GetFloat(EffectiveKey(key), defaultVal);
}

bool StoragerManager::HasKey(const std::string& key) const { return Preferences::HasKey(EffectiveKey(key)); }

void StoragerManager::DeleteKey(const std::string& key) {
  const std::string stored = EffectiveKey(key);
  Preferences::DeleteKey(stored);
  ArchivesManager::Instance().DeleteKey(stored);
}

}  // namespace ZembraSDK
