/*
 * Keeps the backend's state in four SQLite tables over one connection, which `lock` serializes.
 * Record queues a caller's lines under the separate `queueLock`; one waiting thread becomes the
 * writer, commits the whole queue through Commit and wakes the others. The remaining calls take
 * `lock`, prepare a statement for that one use and run it directly. A read-only store stops its
 * setup after opening the file, so reads and Dump work on it while Record throws.
 */
#include "tools/backend/backend_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace Backend {
namespace {

using Json = nlohmann::ordered_json;

// One prepared statement; values are bound by position, never spliced into SQL.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    // SQLite leaves stmt null when preparing fails, so nothing leaks although the destructor does
    // not run after this throw.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // Positions count from 1 here, while the columns read by Text and Integer count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, long long value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
  }
  // True while a row is there to read.
  bool Step() {
    const int status = sqlite3_step(stmt);
    if (status == SQLITE_ROW) return true;
    // The message belongs to the connection's latest call, not to this statement, so the caller
    // must hold the store's lock until it has been read.
    if (status != SQLITE_DONE) throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db));
    return false;
  }
  // One step carries an INSERT, an upsert or a DELETE to its end, as none of them returns rows
  // here.
  void Run() { Step(); }
  // Ready to run again with new values.
  void Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  std::string Text(int column) const {
    // The text is fetched before its length, so the byte count is that of the UTF-8 form. NULL
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  long long Integer(int column) const { return sqlite3_column_int64(stmt, column); }

 private:
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
};

// Rolls back unless committed, so a failed statement leaves nothing half-written.
class Transaction {
 public:
  // IMMEDIATE asks for the write lock before the first read, so that no other connection changes a
  // row between MergeArchive's read and its write.
  explicit Transaction(sqlite3* db) : db(db) { sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
  ~Transaction() {
    if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db));
    // Set only after COMMIT succeeded: when it fails, the destructor still rolls back.
    done = true;
  }

 private:
  sqlite3* db;
  bool done = false;
};

// seq is left out so that SQLite numbers the rows as they are inserted; Dump sorts by it to give
// arrival order.
constexpr const char* InsertRecordSql = "INSERT INTO records(kind, line) VALUES(?, ?)";

// Runs at every writable open, hence IF NOT EXISTS. The upserts rely on the primary keys to find
// the row they replace. A rank keeps its value as the text that was sent, with score beside it for
// sorting.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS records(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, line TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS archives(
  player TEXT PRIMARY KEY, version INTEGER NOT NULL, content TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ranks(
  game TEXT NOT NULL, board TEXT NOT NULL, open_id TEXT NOT NULL, value TEXT NOT NULL, score INTEGER NOT NULL,
  user_name TEXT NOT NULL, avatar TEXT NOT NULL, extend_field TEXT NOT NULL, city TEXT NOT NULL,
  province TEXT NOT NULL, PRIMARY KEY(game, board, open_id));
CREATE TABLE IF NOT EXISTS subscriptions(
  player TEXT NOT NULL, template_id TEXT NOT NULL, data TEXT NOT NULL, expire INTEGER NOT NULL,
  PRIMARY KEY(player, template_id));
)";

// A score's integer value for ordering; text that is no integer sorts as 0.
long long Score(const std::string& value) {
  try {
    std::size_t used = 0;
    const long long score = std::stoll(value, &used);
    // stoll stops at the first character that is not part of the number: "120" uses 3 of 3 and
    // gives 120, "12abc" uses 2 of 5 and gives 0.
    return used == value.size() ? score : 0;
  } catch (const std::exception&) {
    // Empty text and numbers beyond the range of long long throw and end here.
    return 0;
  }
}

}  // namespace

BackendStore::BackendStore(const std::filesystem::path& dataDir, bool readOnly) {
  const std::string file = (dataDir / FileName).string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the reason, so the message is copied
    // before the handle is closed.
    const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    db = nullptr;
    throw std::runtime_error("cannot open " + file + ": " + error);
  }
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db, 5000);
  if (readOnly) return;
  // Readers (a dump) never block the server; a commit is durable without a sync per request.
  Exec("PRAGMA journal_mode=WAL");
  // With the write-ahead log, NORMAL syncs at checkpoints and not at each commit: a commit
  // survives the end of the process, but the latest ones can be lost when the machine loses power.
  Exec("PRAGMA synchronous=NORMAL");
  // Each checkpoint syncs: ten times the default log between them keeps that off most requests.
  Exec("PRAGMA wal_autocheckpoint=10000");
  // Must come before the statements are prepared, because preparing the insert looks up the
  // records table.
  Exec(Schema);
  const std::pair<sqlite3_stmt**, const char*> statements[] = {{&beginRecords, "BEGIN IMMEDIATE"},
                                                               {&insertRecord, InsertRecordSql},
                                                               {&commitRecords, "COMMIT"},
                                                               {&rollbackRecords, "ROLLBACK"}};
  for (const auto& [statement, sql] : statements)
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      const std::string error = sqlite3_errmsg(db);
      // The destructor does not run when the constructor throws, so the statements made so far are
      // finalized here. Those not reached are still null, which sqlite3_finalize ignores.
      for (const auto& [made, unused] : statements) sqlite3_finalize(*made);
      sqlite3_close(db);
      db = nullptr;
      throw std::runtime_error("backend store: " + error);
    }
}

BackendStore::~BackendStore() {
  // Statements go before the connection, since sqlite3_close refuses to close while one is
  // outstanding.
  for (sqlite3_stmt* statement : {beginRecords, insertRecord, commitRecords, rollbackRecords})
    sqlite3_finalize(statement);
  sqlite3_close(db);
}

void BackendStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied before being freed.
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("backend store: " + message);
  }
}

// For example, A arrives first and writes; B and C queue up during A's commit and wait. When A
// finishes, B may wake first, commit both its own lines and C's, and C then finds its records done
// without writing.
void BackendStore::Record(const std::string& kind, const std::vector<std::string>& lines) {
  // The queue holds pointers to this local and to the caller's lines. Both stay valid because the
  // function does not leave the loop before `done` is set.
  Pending mine{kind, &lines};
  std::unique_lock guard(queueLock);
  pending.push_back(&mine);
  // Whoever finds no commit running writes everything waiting, its own records included.
  while (!mine.done) {
    if (writing) {
      // After waking, both conditions are checked again: the finished batch may have held these
      // records, or this thread may have to write the next one.
      committed.wait(guard);
      continue;
    }
    // Set before the queue is unlocked, so that only one thread at a time gets past the check
    // above.
    writing = true;
    // Requests arriving at the same moment join this commit instead of waiting for the next.
    guard.unlock();
    std::this_thread::yield();
    guard.lock();
    std::vector<Pending*> group;
    // Taking the whole queue leaves later arrivals to the next batch. This thread's own entry is
    // still in it, because an entry leaves the queue only with a writer, and that writer marks it
    // done before `writing` is cleared.
    group.swap(pending);
    guard.unlock();
    Commit(group);
    guard.lock();
    writing = false;
    committed.notify_all();
  }
  // A failed batch gives each of its callers the same error, and each throws it on its own thread.
  if (!mine.error.empty()) throw std::runtime_error(mine.error);
}

void BackendStore::Commit(const std::vector<Pending*>& group) {
  std::string error;
  {
    // This lock is released before queueLock is taken below, so the two are not held together and
    // new records can queue during the write.
    std::lock_guard guard(lock);
    // Steps a prepared statement to its end; false (with SQLite's reason) when it failed.
    auto run = [this, &error](sqlite3_stmt* statement) {
      const int status = sqlite3_step(statement);
      // Reset at once, also after a failure, because a statement cannot take new bindings until it
      // is reset.
      sqlite3_reset(statement);
      if (status == SQLITE_DONE) return true;
      error = std::string("backend store: ") + sqlite3_errmsg(db);
      return false;
    };
    bool stored = insertRecord != nullptr;
    if (!stored) error = "backend store: the store is open read-only";
    stored = stored && run(beginRecords);
    for (const Pending* p : group)
      for (const std::string& line : *p->lines) {
        // Leaves only the inner loop; for the remaining entries the outer loop comes straight back
        // here and writes nothing.
        if (!stored) break;
        // SQLITE_STATIC avoids a copy: the texts belong to callers blocked in Record until this
        // batch is done. The bindings are cleared after the step so that no pointer to them
        // remains.
        sqlite3_bind_text(insertRecord, 1, p->kind.data(), static_cast<int>(p->kind.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertRecord, 2, line.data(), static_cast<int>(line.size()), SQLITE_STATIC);
        stored = run(insertRecord);
        sqlite3_clear_bindings(insertRecord);
      }
    // Autocommit is off only while a transaction is open. The check below therefore skips the
    // rollback when BEGIN failed, when SQLite already rolled back, or when the store is read-only
    // and has no such statement.
    stored = stored && run(commitRecords);
    // A batch is kept whole or not at all.
    if (!stored && !sqlite3_get_autocommit(db)) run(rollbackRecords);
  }
  // Waiting threads read these fields under queueLock. Once it is released an entry may vanish
  // with its caller's stack, so it must not be touched afterwards.
  std::lock_guard guard(queueLock);
  for (Pending* p : group) {
    p->error = error;
    p->done = true;
  }
}

std::optional<StoredArchive> BackendStore::Archive(const std::string& player) {
  std::lock_guard guard(lock);
  Statement select(db, "SELECT version, content FROM archives WHERE player = ?");
  select.Bind(1, player);
  // No value means no row. A row whose content cannot be parsed still gives its version, with an
  // empty map.
  if (!select.Step()) return std::nullopt;
  StoredArchive archive;
  archive.version = static_cast<int>(select.Integer(0));
  // Only content this store wrote is read back; it is an object of texts.
  const Json content = Json::parse(select.Text(1), nullptr, false);
  if (content.is_object())
    for (const auto& [key, value] : content.items())
      if (value.is_string()) archive.content[key] = value.get<std::string>();
  return archive;
}

// With version 5 and {"a":"1","b":"2"} stored, merging version 3 and {"b":"9"} leaves version 5
// and {"a":"1","b":"9"}.
void BackendStore::MergeArchive(const std::string& player, int version,
                                const std::map<std::string, std::string>& entries) {
  std::lock_guard guard(lock);
  // Declared after the guard, so a rollback on an exception still happens under the lock.
  Transaction transaction(db);
  Json content = Json::object();
  int stored = 0;
  {
    Statement select(db, "SELECT version, content FROM archives WHERE player = ?");
    select.Bind(1, player);
    if (select.Step()) {
      stored = static_cast<int>(select.Integer(0));
      content = Json::parse(select.Text(1), nullptr, false);
      // Unreadable content is replaced by an empty object, because keys can be set only on an
      // object.
      if (!content.is_object()) content = Json::object();
    }
  }
  for (const auto& [key, category] : entries) content[key] = category;
  Statement upsert(db,
                   "INSERT INTO archives(player, version, content) VALUES(?, ?, ?) "
                   "ON CONFLICT(player) DO UPDATE SET version = excluded.version, content = excluded.content");
  // dump throws on text that is not valid UTF-8; the transaction then rolls back and the old row
  // stays.
  upsert.Bind(1, player).Bind(2, static_cast<long long>(std::max(stored, version))).Bind(3, content.dump()).Run();
  transaction.Commit();
}

// The newest score wins even when it is lower. REPLACE deletes the old row and inserts a new one
// with a later rowid, so among equal scores in Board the player moves to the end.
void BackendStore::SaveRank(const RankEntry& e) {
  std::lock_guard guard(lock);
  Statement upsert(db,
                   "INSERT OR REPLACE INTO ranks(game, board, open_id, value, score, user_name, avatar, extend_field, "
                   "city, province) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  upsert.Bind(1, e.game).Bind(2, e.board).Bind(3, e.openId).Bind(4, e.value).Bind(5, Score(e.value));
  upsert.Bind(6, e.userName).Bind(7, e.avatar).Bind(8, e.extendField).Bind(9, e.city).Bind(10, e.province).Run();
}

std::vector<RankEntry> BackendStore::Board(const std::string& game, const std::string& board) {
  std::lock_guard guard(lock);
  Statement select(db,
                   "SELECT open_id, value, user_name, avatar, extend_field, city, province FROM ranks "
                   "WHERE game = ? AND board = ? ORDER BY score DESC, rowid");
  select.Bind(1, game).Bind(2, board);
  std::vector<RankEntry> rows;
  // Columns are read in the order of RankEntry's fields after game and board. A board without rows
  // gives an empty vector.
  while (select.Step())
    rows.push_back({game, board, select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                    select.Text(5), select.Text(6)});
  return rows;
}

void BackendStore::Subscribe(const std::string& player, const std::string& templateId, const std::string& dataJson,
                             int expire) {
  std::lock_guard guard(lock);
  // One row per player and template: subscribing again replaces both data and expire.
  Statement upsert(db, "INSERT OR REPLACE INTO subscriptions(player, template_id, data, expire) VALUES(?, ?, ?, ?)");
  upsert.Bind(1, player).Bind(2, templateId).Bind(3, dataJson).Bind(4, static_cast<long long>(expire)).Run();
}

bool BackendStore::Cancel(const std::string& player, const std::string& templateId) {
  std::lock_guard guard(lock);
  Statement remove(db, "DELETE FROM subscriptions WHERE player = ? AND template_id = ?");
  remove.Bind(1, player).Bind(2, templateId).Run();
  // Counts the rows of the connection's latest change, so it must be read before the lock is
  // released.
  return sqlite3_changes(db) > 0;
}

void BackendStore::Dump(std::ostream& out) {
  // Held for the whole dump, so other calls on this store wait. Each block reads on its own, so
  // another process may commit between two tables.
  std::lock_guard guard(lock);
  // Text that is not JSON cannot be in the file unless someone else wrote it; it is shown as text.
  auto parsed = [](const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json(text) : value;
  };
  {
    // The inner pair becomes an object with one member: kind "event" and line {"a":1} print as
    // {"event":{"a":1}}.
    Statement select(db, "SELECT kind, line FROM records ORDER BY seq");
    while (select.Step()) out << Json{{select.Text(0), parsed(select.Text(1))}}.dump() << '\n';
  }
  {
    Statement select(db, "SELECT player, version, content FROM archives ORDER BY player");
    while (select.Step()) {
      // Each category is stored as JSON inside a text and is unfolded here: {"x":"{\"n\":5}"}
      // prints as {"x":{"n":5}}.
      Json content = Json::object();
      const Json stored = parsed(select.Text(2));
      if (stored.is_object())
        for (const auto& [key, category] : stored.items())
          content[key] = category.is_string() ? parsed(category.get<std::string>()) : category;
      out << Json{{"archive", {{"player", select.Text(0)}, {"version", select.Integer(1)}, {"content", content}}}}
                 .dump()
          << '\n';
    }
  }
  {
    // Within a board the order is the same as in Board, ties included.
    Statement select(db,
                     "SELECT game, board, open_id, value, user_name, avatar, extend_field, city, province FROM ranks "
                     "ORDER BY game, board, score DESC, rowid");
    while (select.Step())
      out << Json{{"rank",
                   {{"game", select.Text(0)},
                    {"board", select.Text(1)},
                    {"openId", select.Text(2)},
                    {"value", select.Text(3)},
                    {"userName", select.Text(4)},
                    {"avatar", select.Text(5)},
                    {"extendField", select.Text(6)},
                    {"city", select.Text(7)},
                    {"province", select.Text(8)}}}}
                 .dump()
          << '\n';
  }
  {
    // The data text is unfolded into JSON as well, so it prints as an object and not as an escaped
    // string.
    Statement select(db, "SELECT player, template_id, data, expire FROM subscriptions ORDER BY player, template_id");
    while (select.Step())
      out << Json{{"subscription",
                   {{"player", select.Text(0)},
                    {"template_id", select.Text(1)},
                    {"data", parsed(select.Text(2))},
                    {"expire", select.Integer(3)}}}}
                 .dump()
          << '\n';
  }
}

}  // namespace Backend
