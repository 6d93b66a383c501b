#include "sdk/services/archives_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/json_text.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_event.h"
#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/category_json.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

// A text as a JSON string; text that is not UTF-8 must not stop the write that pooled it.
std::string JsonString(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One pooled value as the stored pool holds it: "key":{"t":..,"k":..,"v":..}.
std::string EntryText(const Category& c) { return JsonString(c.k) + ':' + CategoryText(c); }

// The pool as stored: {"key": {"t":..,"k":..,"v":..}, ...}. Entries that are not
// categories are skipped; none when the text is not a JSON object at all.
std::optional<std::vector<Category>> ParsePool(const std::string& text, std::string& error) {
  nlohmann::ordered_json j = Engine::ParseJson<nlohmann::ordered_json>(text, false);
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

// The keys noted by an earlier run; whatever is not a list of texts is skipped.
std::vector<std::string> ParseNotes(const std::string& text) {
  std::vector<std::string> keys;
  const nlohmann::json j = Engine::ParseJson<nlohmann::json>(text, false);
  if (!j.is_array()) return keys;
  for (const auto& key : j)
    if (key.is_string()) keys.push_back(key.get<std::string>());
  return keys;
}

// A local value as a pool value, with the type it is stored as.
Category FromLocal(const std::string& key, const Engine::PreferenceValue& local) {
  return std::visit(
      [&key](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, int>) return Category{static_cast<int>(KeyType::Int), key, value};
        if constexpr (std::is_same_v<V, float>) return Category{static_cast<int>(KeyType::Float), key, value};
        if constexpr (std::is_same_v<V, std::string>) return Category{static_cast<int>(KeyType::String), key, value};
      },
      local);
}

}  // namespace

ArchivesManager& ArchivesManager::Instance() { return Engine::ServiceLocator::Current().Get<ArchivesManager>(); }

ArchivesManager::ArchivesManager() { StoragerManager::Instance().SetMirror(this); }

// The storage wrapper was made first, so it is still there.
ArchivesManager::~ArchivesManager() { StoragerManager::Instance().SetMirror(nullptr); }

void ArchivesManager::Init() {
  if (_hooks.empty()) {
    // Held, so they end with the run that owns this instance.
    _hooks.push_back(ZembraFramework::FrameworkEvent::MonoUpdate.Connect([this] { Update(); }));
    _hooks.push_back(ZembraFramework::FrameworkEvent::MonoLateUpdate.Connect([this] { StoreIfChanged(); }));
    _hooks.push_back(ZembraFramework::FrameworkEvent::MonoApplicationQuit.Connect([this] {
      Send();
      StoreIfAnyChanged();
    }));
    _hooks.push_back(
        ZembraFramework::FrameworkEvent::MonoApplicationPause.Connect([this](bool paused) { OnPause(paused); }));
    _hooks.push_back(SDKEvent::WeChatHide.Connect([this] { Send(); }));
  }
  const std::string text = Engine::Preferences::GetString(_cacheKey, "");
  std::vector<Category> pool;
  if (!text.empty()) {
    std::string error;
    if (auto parsed = ParsePool(text, error)) pool = std::move(*parsed);
    // An unreadable pool is only a lost upload: the values themselves are in local storage.
    if (!error.empty()) Engine::Log::Error("ArchivesManager.Init.error " + _cacheKey + ": " + error);
  }
  _categorys.clear();
  _entries.clear();
  _positions.clear();
  // Local storage holds the latest value of every pooled key: a change after the pool was stored is taken from there.
  for (Category& c : pool) {
    if (const std::optional<Engine::PreferenceValue> local = Engine::Preferences::GetValue(c.k))
      c.v = FromLocal(c.k, *local).v;
    Append(std::move(c));
  }
  ApplyNotedChanges();
  Debug::LogSDK("ArchivesManager.Init");
}

void ArchivesManager::ApplyNotedChanges() {
  _noted.clear();
  _notesText.clear();
  const std::vector<std::string> keys = ParseNotes(Engine::Preferences::GetString(ChangesKey, ""));
  if (keys.empty() && !Engine::Preferences::HasKey(ChangesKey)) return;
  for (const std::string& key : keys) {
    const std::optional<Engine::PreferenceValue> local = Engine::Preferences::GetValue(key);
    if (!local) {
      RemoveFromPool(key);
      continue;
    }
    Category c = FromLocal(key, *local);
    auto it = _positions.find(key);
    if (it == _positions.end()) {
      Append(std::move(c));
    } else {
      _categorys[it->second].v = std::move(c.v);
      _entries[it->second] = EntryText(_categorys[it->second]);
    }
  }
  StorePool();
}

const Category* ArchivesManager::Pooled(std::string_view key) const {
  auto it = _positions.find(std::string(key));
  return it == _positions.end() ? nullptr : &_categorys[it->second];
}

void ArchivesManager::SetString(const std::string& key, const std::string& value) {
  AddToPool(KeyType::String, key, value);
}

void ArchivesManager::SetInt(const std::string& key, int value) { AddToPool(KeyType::Int, key, value); }

void ArchivesManager::SetFloat(const std::string& key, float value) { AddToPool(KeyType::Float, key, value); }

void ArchivesManager::DeleteKey(const std::string& key) {
  if (!_positions.contains(key)) return;
  RemoveFromPool(key);
  NoteChange(key);
}

void ArchivesManager::AddToPool(KeyType type, const std::string& key, std::variant<std::string, int, float> value) {
  if (auto it = _positions.find(key); it != _positions.end()) {
    Category& c = _categorys[it->second];
    c.v = std::move(value);
    _entries[it->second] = EntryText(c);
    // A pooled key's value is taken from local storage at the next start, so the
    // pool text need not be stored for it every frame: only at a pause or quit.
    _valuesChanged = true;
  } else {
    Append({static_cast<int>(type), key, std::move(value)});
    NoteChange(key);
  }
  if (static_cast<int>(_categorys.size()) >= MaxPool) Send();
}

void ArchivesManager::Append(Category category) {
  _positions[category.k] = _categorys.size();
  _entries.push_back(EntryText(category));
  _categorys.push_back(std::move(category));
}

void ArchivesManager::RemoveFromPool(const std::string& key) {
  auto it = _positions.find(key);
  if (it == _positions.end()) return;
  const std::size_t at = it->second;
  _positions.erase(it);
  _categorys.erase(_categorys.begin() + static_cast<std::ptrdiff_t>(at));
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < _categorys.size(); ++i) _positions[_categorys[i].k] = i;
  _poolChanged = true;
}

void ArchivesManager::NoteChange(const std::string& key) {
  _poolChanged = true;
  if (_noted.size() >= MaxChanges) {
    StorePool();
    return;
  }
  if (!_noted.insert(key).second) return;
  if (!_notesText.empty()) _notesText += ',';
  _notesText += JsonString(key);
  Engine::Preferences::SetString(ChangesKey, '[' + _notesText + ']');
}

std::string ArchivesManager::PoolText() const {
  if (_categorys.empty() && _sending.empty()) return {};
  std::string text = "{";
  auto add = [&text](const std::string& entry) {
    if (text.size() > 1) text += ',';
    text += entry;
  };
  for (const std::string& entry : _entries) add(entry);
  // Newest batch first: a key sent twice keeps its later value.
  std::unordered_set<std::string_view> inBatches;
  for (auto batch = _sending.rbegin(); batch != _sending.rend(); ++batch)
    for (std::size_t i = 0; i < batch->values.size(); ++i) {
      const std::string& key = batch->values[i].k;
      if (!_positions.contains(key) && inBatches.insert(key).second) add(batch->entries[i]);
    }
  return text + '}';
}

void ArchivesManager::StorePool() {
  // The pool text and the cleared notes go to disk together.
  const Engine::PreferenceBatch batch;
  Engine::Preferences::SetString(_cacheKey, PoolText());
  if (!_noted.empty() || Engine::Preferences::HasKey(ChangesKey)) Engine::Preferences::DeleteKey(ChangesKey);
  _noted.clear();
  _notesText.clear();
  _poolChanged = false;
  _valuesChanged = false;
}

void ArchivesManager::StoreIfChanged() {
  if (_poolChanged) StorePool();
}

void ArchivesManager::StoreIfAnyChanged() {
  if (_poolChanged || _valuesChanged) StorePool();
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
  if (!paused) return;
  Send();
  // The app may not come back: what was pooled is stored now.
  StoreIfAnyChanged();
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
  std::vector<std::string> entries = std::move(_entries);
  _categorys.clear();
  _entries.clear();
  _positions.clear();
  switch (SDKConfig::ArchivesChannel) {
    case 1:
      UpLoading(*platform, std::move(values), std::move(entries), Wire::Plain);
      break;
    case 2:
      UpLoading(*platform, std::move(values), std::move(entries), Wire::Mongo);
      break;
    default:
      // No backend variant: the batch is dropped; the values stay in local storage.
      break;
  }
  StorePool();
}

}  // namespace ZembraSDK
