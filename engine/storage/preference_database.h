#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preference_entry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The SQLite file behind the preference store: one connection in WAL mode
// with synchronous=NORMAL that holds the file's lock while it is open, and its
// statements, prepared once and kept for the life of the connection. Every
// statement binds its values; no SQL is ever built from a key or a value.
// Each write is its own committed transaction.
//
// After a clean close (no write-ahead log left with frames in it) the
// connection opens with the disk syncs held back (synchronous=OFF, no automatic
// checkpoint) until ResumeSyncs: a start-up then waits for no disk. Nothing
// is lost to a killed process meanwhile (every commit is handed to the
// operating system), and as no checkpoint runs, the database file itself is
// never written unsynced. Closing resumes the syncs first, so the checkpoint
// at close is synced as always.
class PreferenceDatabase {
 public:
  struct Failure {
    // The file's contents are at fault (not a database, corrupt, another
    // schema), as opposed to the machine (no permission, locked, I/O).
    bool unreadable = false;
    std::string reason;
  };
  struct Opened {
    std::unique_ptr<PreferenceDatabase> database;
    std::vector<PreferenceEntry> entries;
    std::optional<Failure> failure;
  };

  // Creates the file and its table when there is none. On failure the
  // connection is already closed, so the file may be moved.
  static Opened Open(const std::filesystem::path& file);

  ~PreferenceDatabase();
  PreferenceDatabase(const PreferenceDatabase&) = delete;
  PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

  // Each returns none once committed, else SQLite's reason; a failed write
  // leaves the file as it was.
  std::optional<std::string> Store(std::string_view key, const PreferenceValue& value);
  std::optional<std::string> Delete(std::string_view key);
  std::optional<std::string> DeleteAll();
  // An explicit transaction: the writes between Begin and Commit are committed
  // together. Rollback undoes them (and is harmless when SQLite already did).
  std::optional<std::string> Begin();
  std::optional<std::string> Commit();
  void Rollback();
  // Syncs as synchronous=NORMAL from now on; harmless when they never were held back.
  void ResumeSyncs();
  bool SyncsHeldBack() const { return syncsHeldBack; }

 private:
  PreferenceDatabase() = default;
  // Read-only checks; fresh is set for an empty file that needs our table.
  std::optional<Failure> Check(bool& fresh);
  std::optional<Failure> Configure(bool holdSyncsBack);
  std::optional<Failure> CreateSchema();
  // A file of an earlier version keeps working when this fails.
  void MigrateSchema();
  std::optional<Failure> LoadAll(std::vector<PreferenceEntry>& entries);
  std::optional<Failure> PrepareWrites();
  std::optional<std::string> Run(sqlite3_stmt* statement, int bindResult);

  sqlite3* connection = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  bool syncsHeldBack = false;
};

}  // namespace Engine
