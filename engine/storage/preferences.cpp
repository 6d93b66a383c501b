/*
 * Gives static access to one process-wide preference store. Bind sets the store, and calls are
 * forwarded to whichever one is bound at that moment. With nothing bound, reads return the
 * caller's default and writes fail after a log line. PreferenceBatch ties a batch on the bound
 * store to a scope.
 */
#include "engine/storage/preferences.h"

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"

namespace Engine {
namespace {

struct Binding {
  PreferenceStore* store = nullptr;
  bool unboundReported = false;
};

// Created on first use, so it is ready even for callers that run during static initialization.
Binding& Current() {
  static Binding binding;
  return binding;
}

// The bound store for a write, or null after logging (once) that there is none.
PreferenceStore* WriteTarget(std::string_view operation) {
  Binding& binding = Current();
  // One flag serves all operations: after a refused SetInt, a refused DeleteKey stays silent until
  // the next Bind.
  if (binding.store == nullptr && !binding.unboundReported) {
    binding.unboundReported = true;
    Log::Error("Preferences." + std::string(operation) + ": no preference store is bound; the value is not stored");
  }
  return binding.store;
}

}  // namespace

// Keeps a plain pointer without owning it, so bind null or another store before this one is
// destroyed. Replacing the whole Binding also rearms the one-time message.
void Preferences::Bind(PreferenceStore* store) { Current() = Binding{store, false}; }

PreferenceStore* Preferences::Bound() { return Current().store; }

bool Preferences::SetInt(std::string_view key, int value) {
  PreferenceStore* store = WriteTarget("SetInt");
  return store != nullptr && store->SetInt(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
  PreferenceStore* store = WriteTarget("SetFloat");
  return store != nullptr && store->SetFloat(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  PreferenceStore* store = WriteTarget("SetString");
  return store != nullptr && store->SetString(key, value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const PreferenceStore* store = Bound();
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const PreferenceStore* store = Bound();
  return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const PreferenceStore* store = Bound();
  return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
  const PreferenceStore* store = Bound();
  return store != nullptr && store->HasKey(key);
}

bool Preferences::DeleteKey(std::string_view key) {
  PreferenceStore* store = WriteTarget("DeleteKey");
  return store != nullptr && store->DeleteKey(key);
}

bool Preferences::DeleteAll() {
  PreferenceStore* store = WriteTarget("DeleteAll");
  return store != nullptr && store->DeleteAll();
}

std::optional<PreferenceValue> Preferences::GetValue(std::string_view key) {
  const PreferenceStore* store = Bound();
  return store != nullptr ? store->GetValue(key) : std::nullopt;
}

// The store is remembered here, so the destructor ends the batch on the same one even if Bind is
// called in between. That store must outlive this object.
PreferenceBatch::PreferenceBatch() : store(Preferences::Bound()) {
  if (store != nullptr) store->BeginBatch();
}

// The result of EndBatch is dropped here; a failed commit shows only in the log and in the
// restored values.
PreferenceBatch::~PreferenceBatch() {
  if (store != nullptr) store->EndBatch();
}

void Preferences::Save() {
  if (PreferenceStore* store = Bound()) store->Save();
}

}  // namespace Engine
