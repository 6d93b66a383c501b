#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/preference_entry.h"

namespace Engine {

class PreferenceStore;

// The static face of the preference store that game code calls
// (`Preferences::SetInt("Level", 2)`). The engine world binds its store when
// it is created and unbinds it before the store goes away. With no store
// bound, reads give the caller's default and writes fail, logging one error
// until a store is bound again.
class Preferences {
 public:
  static void Bind(PreferenceStore* store);
  static PreferenceStore* Bound();

  // Each setter returns whether the value is now stored.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  // The value with its type, or none when absent.
  static std::optional<PreferenceValue> GetValue(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  static void Save();
};

// While one lives, writes through Preferences are committed together when it
// goes (PreferenceStore::BeginBatch): values that must not be separated by a
// killed process, written at the cost of one commit.
class PreferenceBatch {
 public:
  PreferenceBatch();
  ~PreferenceBatch();
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;

 private:
  PreferenceStore* store;
};

}  // namespace Engine
