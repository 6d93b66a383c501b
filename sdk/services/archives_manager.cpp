#include "sdk/services/archives_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/utility/debug.h"
#include "sdk/services/category_json.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

// The pool as stored: {"key": {"t":..,"k":..,"v":..}, ...}. Entries that are not
// categories are skipped; none when the text is not a JSON object at all.
std::optional<std::vector<Category>> ParsePool(const std::string& text, std::string& error) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  std::vector<Category> pool;
  for (const auto& [key, value] : j.items()) {
    std::optional<Category> category = CategoryFromJson(value, key);
    if (!category) {
      error = "skipped the entry \"" + key + "\"";
      continue;
    }
    category->k = key;
    pool.push_back(std::move(*category));
  }
  return pool;
}

}  // namespace

ArchivesManager& ArchivesManager::Instance() {
  static ArchivesManager instance;
  return instance;
}

void ArchivesManager::Init() {
  const std::string text = Engine::Preferences::GetString(_cacheKey, "");
  if (!text.empty()) {
    std::string error;
    if (auto pool = ParsePool(text, error)) _categorys = std::move(*pool);
    // An unreadable pool is only a lost upload: the values themselves are in local storage.
    if (!error.empty()) Engine::Log::Error("ArchivesManager.Init.error " + _cacheKey + ": " + error);
  }
  Debug::LogSDK("ArchivesManager.Init");
}

const Category* ArchivesManager::Pooled(std::string_view key) const {
  auto it = std::find_if(_categorys.begin(), _categorys.end(), [&](const Category& c) { return c.k == key; });
  return it == _categorys.end() ? nullptr : &*it;
}

void ArchivesManager::SetString(const std::string& key, const std::string& value) {
  AddToPool(KeyType::String, key, value);
}

void ArchivesManager::SetInt(const std::string& key, int value) { AddToPool(KeyType::Int, key, value); }

void ArchivesManager::SetFloat(const std::string& key, float value) { AddToPool(KeyType::Float, key, value); }

void ArchivesManager::DeleteKey(const std::string& key) {
  std::erase_if(_categorys, [&](const Category& c) { return c.k == key; });
}

void ArchivesManager::AddToPool(KeyType type, const std::string& key, std::variant<std::string, int, float> value) {
  auto it = std::find_if(_categorys.begin(), _categorys.end(), [&](const Category& c) { return c.k == key; });
  if (it != _categorys.end())
    it->v = std::move(value);
  else
    _categorys.push_back({static_cast<int>(type), key, std::move(value)});
  StorePool();
}

void ArchivesManager::StorePool() const {
  nlohmann::ordered_json pool = nlohmann::ordered_json::object();
  for (const auto& c : _categorys) pool[c.k] = CategoryJson(c);
  Engine::Preferences::SetString(_cacheKey, pool.dump());
}

}  // namespace ZembraSDK
