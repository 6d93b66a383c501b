#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/service_locator.h"
#include "engine/device/system_language.h"
#include "engine/ui/sprite.h"

namespace ZembraFramework {

// The texts of the current language, reached as GI::Language(): simplified
// Chinese on Chinese devices, English everywhere else. Each language has two
// JSON tables of key → text, "SDKLanguage/<Language>" and the game's
// FrameworkConfig::GameLanguageTextPath + "<Language>"; keys are unique across both.
class LanguageManager {
 public:
  // Created on first use, in the device's system language.
  static LanguageManager& Instance();

  Engine::Event<void()> ChangeLanguageAction;

  Engine::SystemLanguage CurLanguage() const { return _curLanguage; }
  // Reloads both tables for the language and tells the subscribers. A table
  // that repeats a key already loaded is logged and left out as a whole.
  void SetLanguage(Engine::SystemLanguage language);
  // The text of the key; the key itself when there is none (logged).
  std::string GetText(const std::string& key) const;
  // A new copy of the localised sprite of the key, or null (logged).
  std::shared_ptr<Engine::Sprite> GetSprite(const std::string& key, bool sdk = false) const;
  void LoadSDKLanguageText();
  void LoadGameLanguageText();
  // Merges one table. Missing, empty or malformed tables are logged; a key
  // already present throws DuplicateKeyError and merges nothing of this table.
  void LoadLanguageText(const std::string& path);

  size_t TextCount() const { return _languagesText.size(); }

 private:
  friend class Engine::ServiceLocator;
  LanguageManager();

  Engine::SystemLanguage _curLanguage = Engine::SystemLanguage::English;
  std::map<std::string, std::string> _languagesText;
};

}  // namespace ZembraFramework
