#include "sdk/services/archives_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_event.h"
#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_base.h"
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
  if (!_hooked) {
    // The instance lives for the process, so it never unsubscribes.
    _hooked = true;
    ZembraFramework::FrameworkEvent::MonoUpdate.Subscribe([this] { Update(); });
    ZembraFramework::FrameworkEvent::MonoApplicationQuit.Subscribe([this] { Send(); });
    ZembraFramework::FrameworkEvent::MonoApplicationPause.Subscribe([this](bool paused) { OnPause(paused); });
    SDKEvent::WeChatHide.Subscribe([this] { Send(); });
  }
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
  if (static_cast<int>(_categorys.size()) >= MaxPool) Send();
}

void ArchivesManager::StorePool() const {
  if (_categorys.empty() && _sending.empty()) {
    Engine::Preferences::SetString(_cacheKey, "");
    return;
  }
  nlohmann::ordered_json pool = nlohmann::ordered_json::object();
  for (const auto& c : _categorys) pool[c.k] = CategoryJson(c);
  // Newest batch first: a key sent twice keeps its later value.
  for (auto batch = _sending.rbegin(); batch != _sending.rend(); ++batch)
    for (const auto& c : batch->values)
      if (!pool.contains(c.k)) pool[c.k] = CategoryJson(c);
  // A text that is not UTF-8 must not stop the write that pooled it.
  Engine::Preferences::SetString(_cacheKey, pool.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

int ArchivesManager::NextVersion(int version) {
  return version == std::numeric_limits<int>::max() ? version : version + 1;
}

void ArchivesManager::Flash() { Send(); }

void ArchivesManager::Update() {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform || !platform->IsArchive()) return;
  _curTimer += Engine::Time::DeltaTime();
  if (_curTimer >= static_cast<float>(SDKConfig::ArchivesMaxTime)) {
    Send();
    _curTimer = 0;
  }
  if (Engine::Input::KeyDown("W")) Send();
}

void ArchivesManager::OnPause(bool paused) {
  if (paused) Send();
}

void ArchivesManager::Send() {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform || !platform->IsArchive()) {
    Debug::LogSDK("ArchivesManager.Send.IsArchive = false");
    return;
  }
  _curTimer = 0;
  if (_categorys.empty()) return;
  std::vector<Category> values = std::move(_categorys);
  _categorys.clear();
  switch (SDKConfig::ArchivesChannel) {
    case 1:
      UpLoading(*platform, std::move(values), Wire::Plain);
      break;
    case 2:
      UpLoading(*platform, std::move(values), Wire::Mongo);
      break;
    default:
      // No backend variant: the batch is dropped; the values stay in local storage.
      break;
  }
  StorePool();
}

}  // namespace ZembraSDK
