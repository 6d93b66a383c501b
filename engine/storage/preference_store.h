#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/storage/preference_entry.h"

namespace Engine {

class PreferenceDatabase;

// Typed int, float and string values by key, kept in one SQLite file
// ("prefs.sqlite") in the persistent data folder.
//
// Every value is held in memory as well, loaded once at open, so reads never
// touch the disk. Writes go through: each Set/Delete is committed before it
// returns, so a killed process loses nothing the operating system has
// already been handed.
//
// A write that the database refuses (disk full, I/O error) logs an error,
// returns false and leaves the in-memory value as it was, which is what the
// file still holds: a read never reports data that was not stored.
//
// A file that cannot be read as our store (not a database, corrupt, another
// schema) is renamed aside as "prefs.sqlite.corrupt-<UTC time>" together with
// its -wal and -shm files, never deleted; the store then starts empty. When no
// database can be kept at all (folder not writable, file locked), the store is
// unavailable: reads give the defaults and writes fail with a logged error.
//
// One process at a time: the file stays locked while a store has it open, and
// a second process opening the same folder gets an unavailable store.
// Main thread only.
class PreferenceStore {
 public:
  static constexpr std::string_view FileName = "prefs.sqlite";

  // Never null; see IsAvailable for a folder that cannot hold the file.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataFolder);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Each setter returns whether the value is now stored on disk. Writing a key
  // with another type replaces the old value and its type.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // A key stored with another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  // The value with its type, or none when the key is absent.
  std::optional<PreferenceValue> GetValue(std::string_view key) const;
  // Each returns whether the keys are now absent from the file.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes are already committed; kept as the flush point callers expect.
  void Save();
  // From now on the writes are synced to disk as usual (see above).
  void ResumeSyncs();

  // The writes and deletes between BeginBatch and EndBatch are committed as
  // one transaction: all of them, or none when one fails (the in-memory values
  // then go back as well, and EndBatch returns false). Batches nest; the
  // outermost one commits. Within a batch a setter's true means "queued".
  void BeginBatch();
  bool EndBatch();

  // In byte-wise key order.
  std::vector<std::string> Keys() const;
  std::vector<PreferenceEntry> Entries() const;

  const std::filesystem::path& File() const { return file; }
  bool IsAvailable() const { return database != nullptr; }

 private:
  explicit PreferenceStore(std::filesystem::path file);
  bool Write(std::string_view key, PreferenceValue value);
  bool CanWrite();
  // Inside a batch: remembers the key's value before its first change, so a failed batch can put it back.
  void RememberForUndo(std::string_view key);
  // Inside a batch: a statement failed, so the batch will not commit.
  bool FailBatch(const std::string& reason);

  std::filesystem::path file;
  std::unique_ptr<PreferenceDatabase> database;
  // Looked up by the caller's view of the key, without making a string of it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>> cache;
  bool unavailableReported = false;
  int batchDepth = 0;
  bool batchOpen = false;  // a transaction is running
  bool batchFailed = false;
  std::vector<std::pair<std::string, std::optional<PreferenceValue>>> undo;
};

}  // namespace Engine
