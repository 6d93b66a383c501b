/*
 * Holds the texts of the current language and finds its sprites. SetLanguage empties the map,
 * chooses one of two languages, loads the SDK table and then the game table into the same map, and
 * raises ChangeLanguageAction so that bindings read the new texts. The constructor takes the same
 * path with the device's language.
 */
#include "framework/localisation/language_manager.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/scene/json_text.h"
#include "framework/core/framework_config.h"
#include "framework/localisation/duplicate_key_error.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

using Utility::Debug;

std::string LanguageName(Engine::SystemLanguage language) { return std::string(Engine::SystemLanguageName(language)); }

// The members of a JSON object of strings; none when the text is anything else.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseTable(const std::string& text) {
  const nlohmann::json j = Engine::ParseJson<nlohmann::json>(text, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> members;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // One value that is not a string rejects the whole table: with {"ok": "OK", "n": 3} not even
    // "ok" is kept.
    if (!it.value().is_string()) return std::nullopt;
    members.emplace_back(it.key(), it.value().get<std::string>());
  }
  return members;
}

}  // namespace

LanguageManager& LanguageManager::Instance() { return Engine::ServiceLocator::Current().Get<LanguageManager>(); }

LanguageManager::LanguageManager() { SetLanguage(Engine::Device::Facts().language); }

void LanguageManager::SetLanguage(Engine::SystemLanguage language) {
  // Must come before loading: keys left from the previous language would count as duplicates.
  _languagesText.clear();
  const bool chinese = language == Engine::SystemLanguage::Chinese ||
                       language == Engine::SystemLanguage::ChineseSimplified ||
                       language == Engine::SystemLanguage::ChineseTraditional;
  // All three Chinese settings share the simplified tables, and any other language, French for
  // example, falls back to English. Set before the loads because they build their paths from it.
  _curLanguage = chinese ? Engine::SystemLanguage::ChineseSimplified : Engine::SystemLanguage::English;
  // A faulty table must not stop the switch: the other table still loads and subscribers still refresh.
  for (auto load : {&LanguageManager::LoadSDKLanguageText, &LanguageManager::LoadGameLanguageText}) {
    // Inside the loop, so a clash ends only the table that caused it.
    try {
      (this->*load)();
    } catch (const DuplicateKeyError& e) {
      Debug::LogSDK(std::string("LanguageManager.LoadLanguageText.error ") + e.what());
    }
  }
  // Raised after both tables were tried, even if the language is unchanged or a table failed.
  ChangeLanguageAction.Raise();
}

// Loaded first, so when both tables hold a key the SDK texts stay and the game table is dropped.
void LanguageManager::LoadSDKLanguageText() { LoadLanguageText("SDKLanguage/" + LanguageName(_curLanguage)); }

void LanguageManager::LoadGameLanguageText() {
  LoadLanguageText(FrameworkConfig::GameLanguageTextPath + LanguageName(_curLanguage));
}

void LanguageManager::LoadLanguageText(const std::string& path) {
  const auto asset = Engine::Resources::LoadText(path);
  // A missing asset and an empty one are treated alike: both are logged below and add nothing.
  const std::string text = asset ? asset->Text() : std::string();
  const auto members = text.empty() ? std::nullopt : ParseTable(text);
  if (!members) {
    Debug::LogSDK("LanguageManager.LoadLanguageText.error path = " + path);
    return;
  }
  // Checks every key before the first insertion, so a rejected table leaves no partial entries.
  for (const auto& [key, value] : *members)
    if (_languagesText.count(key)) throw DuplicateKeyError("duplicate key " + key + " in " + path);
  for (const auto& [key, value] : *members) _languagesText.emplace(key, value);
}

std::string LanguageManager::GetText(const std::string& key) const {
  auto it = _languagesText.find(key);
  if (it != _languagesText.end()) return it->second;
  Debug::LogSDK("LanguageManager.GetText.error not exit key " + key);
  // The key stands in for the missing text, so the caller still has something to show.
  return key;
}

std::shared_ptr<Engine::Sprite> LanguageManager::GetSprite(const std::string& key, bool sdk) const {
  const std::string language = LanguageName(_curLanguage);
  // With the default setting, the game sprite "logo" is sought under Textures/Language/, then the
  // language name, then /logo.
  const std::string path = sdk ? "SDKTextures/Language/" + language + "/" + key
                               : FrameworkConfig::GameLanguageImagePath + language + "/" + key;
  auto sprite = Engine::Sprite::Load(path);
  if (!sprite) {
    Debug::LogSDK("LanguageManager.GetSprite.error path = " + path);
    return nullptr;
  }
  // The caller shares ownership of a fresh copy; the manager keeps none.
  return std::make_shared<Engine::Sprite>(*sprite);
}

}  // namespace ZembraFramework
