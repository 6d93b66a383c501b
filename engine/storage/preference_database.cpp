#include "engine/storage/preference_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/log/log.h"

namespace Engine {
namespace {

// Bumped when the table changes; a file with another version is not ours to read.
constexpr int SchemaVersion = 1;

// Stored in the kind column, in the order of PreferenceValue's alternatives.
enum class Kind { Int = 0, Float = 1, String = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Kind::Float), PreferenceValue>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Kind::String), PreferenceValue>, std::string>);

// A table with rowids and an index on the key: a search for a key reads only
// keys, never a large value beside them (a table keyed by the text itself
// copies a whole row that spills over pages at every comparison with it).
constexpr const char* CreateSchemaSql =
    "BEGIN;"
    "CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    "  value"
    ");"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Files of earlier versions keep their rows in the key's own tree: moved once
// into the table above, which every version reads and writes alike.
constexpr const char* KeyIndexCountSql =
    "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'";
constexpr const char* MigrateSchemaSql =
    "BEGIN;"
    "CREATE TABLE prefs_by_rowid("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    "  value"
    ");"
    "INSERT INTO prefs_by_rowid(key, kind, value) SELECT key, kind, value FROM prefs;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_by_rowid RENAME TO prefs;"
    "COMMIT;";
constexpr const char* SelectAllSql = "SELECT key, kind, value FROM prefs";
constexpr const char* UpsertSql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
constexpr const char* BeginSql = "BEGIN";
constexpr const char* CommitSql = "COMMIT";
constexpr const char* RollbackSql = "ROLLBACK";

// Only another process holding the file makes a statement wait, at most this long.
constexpr int BusyTimeoutMs = 1000;
// SQLite's own default: a checkpoint once the log holds this many pages.
constexpr int AutoCheckpointPages = 1000;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Failure = PreferenceDatabase::Failure;

// A log left with frames in it (a killed process) may be restarted over old
// frames, which is only safe with its header synced: syncs are then never held back.
bool LeftCleanly(const std::filesystem::path& file) {
  const std::filesystem::path log(file.string() + "-wal");
  std::error_code ec;
  if (!std::filesystem::exists(log, ec)) return !ec;
  const std::uintmax_t size = std::filesystem::file_size(log, ec);
  return !ec && size == 0;
}

bool IsUnreadableCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Log lines stay single lines.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

Failure FailureOf(sqlite3* db, int rc) {
  return {IsUnreadableCode(rc), OneLine(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// A statement of ours that does not compile means the tables are not ours.
Failure SchemaFailure(sqlite3* db, int rc) {
  if ((rc & 0xff) != SQLITE_ERROR) return FailureOf(db, rc);
  return {true, std::string("unexpected schema: ") + sqlite3_errmsg(db)};
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

// Runs a statement that yields one row and returns its first column as text.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
  Statement statement = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return std::nullopt;
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return std::nullopt;
  rc = SQLITE_OK;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return std::string(text != nullptr ? text : "");
}

std::optional<long long> QueryInt(sqlite3* db, const char* sql, int& rc) {
  Statement statement = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return std::nullopt;
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return std::nullopt;
  rc = SQLITE_OK;
  return sqlite3_column_int64(statement.get(), 0);
}

// Reads the bytes, so a text holding NUL characters comes back whole.
std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// A row is only accepted with exactly the storage type its kind was written with.
bool ReadValue(sqlite3_stmt* row, PreferenceValue& value) {
  const int type = sqlite3_column_type(row, 2);
  switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
    case Kind::Int: {
      if (type != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < INT_MIN || v > INT_MAX) return false;
      value.emplace<int>(static_cast<int>(v));
      return true;
    }
    case Kind::Float: {
      // SQLite keeps no NaN; it was written as NULL.
      if (type == SQLITE_NULL) {
        value.emplace<float>(std::nanf(""));
        return true;
      }
      if (type != SQLITE_FLOAT) return false;
      const double v = sqlite3_column_double(row, 2);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
      value.emplace<float>(static_cast<float>(v));
      return true;
    }
    case Kind::String:
      if (type != SQLITE_TEXT) return false;
      value.emplace<std::string>(ColumnString(row, 2));
      return true;
  }
  return false;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i);
  if (const float* f = std::get_if<float>(&value)) {
    return std::isnan(*f) ? sqlite3_bind_null(statement, index) : sqlite3_bind_double(statement, index, *f);
  }
  return BindText(statement, index, std::get<std::string>(value));
}

}  // namespace

// Everything that reads the file runs before anything writes to it, so a file
// that turns out not to be ours is set aside exactly as it was found.
PreferenceDatabase::Opened PreferenceDatabase::Open(const std::filesystem::path& file) {
  Opened opened;
  std::unique_ptr<PreferenceDatabase> database(new PreferenceDatabase());
  const bool holdSyncsBack = LeftCleanly(file);
  const int rc = sqlite3_open_v2(file.c_str(), &database->connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    opened.failure = FailureOf(database->connection, rc);
    return opened;
  }
  sqlite3* db = database->connection;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  // Closing must not fold a journal into a file that is about to be set aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file stays locked while the store is open: the cache is only right
  // while no other process writes, and without lock calls a write costs half.
  if (const int lockRc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
      lockRc != SQLITE_OK) {
    opened.failure = FailureOf(db, lockRc);
    return opened;
  }
  bool fresh = false;
  opened.failure = database->Check(fresh);
  if (!opened.failure && !fresh) opened.failure = database->LoadAll(opened.entries);
  if (!opened.failure) opened.failure = database->Configure(holdSyncsBack);
  if (!opened.failure && fresh) opened.failure = database->CreateSchema();
  if (!opened.failure && !fresh) database->MigrateSchema();
  if (!opened.failure) opened.failure = database->PrepareWrites();
  if (opened.failure) {
    opened.entries.clear();
    return opened;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  opened.database = std::move(database);
  return opened;
}

PreferenceDatabase::~PreferenceDatabase() {
  ResumeSyncs();
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  sqlite3_finalize(removeAll);
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(rollback);
  sqlite3_close_v2(connection);
}

std::optional<Failure> PreferenceDatabase::Check(bool& fresh) {
  int rc = SQLITE_OK;
  // The first statement reads the header, so a file that is no database fails here.
  const std::optional<std::string> check = QueryText(connection, "PRAGMA quick_check", rc);
  if (!check) return FailureOf(connection, rc);
  if (*check != "ok") return Failure{true, "integrity check failed: " + OneLine(*check)};
  const std::optional<long long> version = QueryInt(connection, "PRAGMA user_version", rc);
  if (!version) return FailureOf(connection, rc);
  const std::optional<long long> objects = QueryInt(connection, "SELECT count(*) FROM sqlite_master", rc);
  if (!objects) return FailureOf(connection, rc);
  fresh = *version == 0 && *objects == 0;
  if (!fresh && *version != SchemaVersion) {
    return Failure{true, "unknown schema version " + std::to_string(*version)};
  }
  return std::nullopt;
}

std::optional<Failure> PreferenceDatabase::Configure(bool holdSyncsBack) {
  // Set before the journal mode: a fresh file's first commit is already in the log.
  int rc = sqlite3_exec(connection, holdSyncsBack ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL", nullptr,
                        nullptr, nullptr);
  if (rc != SQLITE_OK) return FailureOf(connection, rc);
  const std::optional<std::string> mode = QueryText(connection, "PRAGMA journal_mode = WAL", rc);
  if (!mode) return FailureOf(connection, rc);
  if (*mode == "wal") {
    if (holdSyncsBack) {
      sqlite3_wal_autocheckpoint(connection, 0);
      syncsHeldBack = true;
    }
    return std::nullopt;
  }
  Log::Warning("PreferenceStore: journal mode is " + *mode + ", not wal; writes are slower");
  // Without the log, unsynced commits would reach the database file itself.
  if (holdSyncsBack) {
    rc = sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailureOf(connection, rc);
  }
  return std::nullopt;
}

void PreferenceDatabase::ResumeSyncs() {
  if (!syncsHeldBack || connection == nullptr) return;
  syncsHeldBack = false;
  if (const int rc = sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    Log::Error("PreferenceStore: could not turn the disk syncs back on (" + OneLine(sqlite3_errmsg(connection)) + ")");
  }
  sqlite3_wal_autocheckpoint(connection, AutoCheckpointPages);
}

std::optional<Failure> PreferenceDatabase::CreateSchema() {
  const int rc = sqlite3_exec(connection, CreateSchemaSql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  Failure failure = FailureOf(connection, rc);
  sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

void PreferenceDatabase::MigrateSchema() {
  int rc = SQLITE_OK;
  const std::optional<long long> indexes = QueryInt(connection, KeyIndexCountSql, rc);
  if (!indexes || *indexes > 0) return;
  rc = sqlite3_exec(connection, MigrateSchemaSql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  // The old table still serves, only its writes cost more as large values pile up.
  Log::Warning("PreferenceStore: could not move the values into the keyed table (" +
               OneLine(sqlite3_errmsg(connection)) + "); keeping the old one");
  sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<Failure> PreferenceDatabase::LoadAll(std::vector<PreferenceEntry>& entries) {
  int rc = SQLITE_OK;
  Statement select = Prepare(connection, SelectAllSql, rc);
  if (rc != SQLITE_OK) return SchemaFailure(connection, rc);
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) return Failure{true, "a key is not text"};
    PreferenceEntry& entry = entries.emplace_back();
    entry.key = ColumnString(select.get(), 0);
    if (!ReadValue(select.get(), entry.value)) return Failure{true, "a value does not match its type"};
  }
  if (rc != SQLITE_DONE) return FailureOf(connection, rc);
  return std::nullopt;
}

std::optional<Failure> PreferenceDatabase::PrepareWrites() {
  int rc = SQLITE_OK;
  constexpr int count = 6;
  Statement statements[count];
  const char* sql[count] = {UpsertSql, DeleteSql, DeleteAllSql, BeginSql, CommitSql, RollbackSql};
  for (int i = 0; i < count && rc == SQLITE_OK; ++i) statements[i] = Prepare(connection, sql[i], rc);
  if (rc != SQLITE_OK) return SchemaFailure(connection, rc);
  upsert = statements[0].release();
  remove = statements[1].release();
  removeAll = statements[2].release();
  begin = statements[3].release();
  commit = statements[4].release();
  rollback = statements[5].release();
  return std::nullopt;
}

// Steps a statement whose binding went well, then clears the bindings either
// way: they point into the caller's strings. In autocommit mode a failed step
// has rolled its transaction back.
std::optional<std::string> PreferenceDatabase::Run(sqlite3_stmt* statement, int bindResult) {
  const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
  std::optional<std::string> failure;
  if (rc != SQLITE_DONE) failure = OneLine(sqlite3_errmsg(connection));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return failure;
}

std::optional<std::string> PreferenceDatabase::Store(std::string_view key, const PreferenceValue& value) {
  int rc = BindText(upsert, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  if (rc == SQLITE_OK) rc = BindValue(upsert, 3, value);
  return Run(upsert, rc);
}

std::optional<std::string> PreferenceDatabase::Delete(std::string_view key) {
  return Run(remove, BindText(remove, 1, key));
}

std::optional<std::string> PreferenceDatabase::DeleteAll() { return Run(removeAll, SQLITE_OK); }

std::optional<std::string> PreferenceDatabase::Begin() { return Run(begin, SQLITE_OK); }

std::optional<std::string> PreferenceDatabase::Commit() { return Run(commit, SQLITE_OK); }

void PreferenceDatabase::Rollback() {
  // Some failures (a full disk, an I/O error) have already ended the transaction.
  if (!sqlite3_get_autocommit(connection)) Run(rollback, SQLITE_OK);
}

}  // namespace Engine
