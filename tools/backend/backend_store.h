#pragma once
#include <condition_variable>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

// One row of a leaderboard.
struct RankEntry {
  std::string game;  // the application key (umid) it was sent with
  std::string board;
  std::string openId;
  std::string value;  // the score as decimal text
  std::string userName;
  std::string avatar;
  std::string extendField;
  std::string city;
  std::string province;
};

// A player's cloud archive: storage key → the JSON text of its category.
struct StoredArchive {
  int version = 0;
  std::map<std::string, std::string> content;
};

// What the stand-in keeps, in one SQLite file in its data folder. Every
// statement binds its values. Records are kept in arrival order; archives,
// leaderboards and subscriptions hold the latest state. Safe to call from the
// server's threads; a second process may read the file while the server runs.
class BackendStore {
 public:
  static constexpr const char* FileName = "backend.sqlite";

  // Opens or creates the file; throws std::runtime_error when it cannot.
  explicit BackendStore(const std::filesystem::path& dataDir, bool readOnly = false);
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  // Keeps records of one kind ("login", "event", "bi", ...), each the JSON text
  // of an object, all or none; returns once they are committed. Records that
  // arrive together from several threads share one transaction.
  void Record(const std::string& kind, const std::vector<std::string>& lines);

  std::optional<StoredArchive> Archive(const std::string& player);
  // Writes the entries over the stored content (other keys stay) and keeps the
  // higher of the stored and the given version.
  void MergeArchive(const std::string& player, int version, const std::map<std::string, std::string>& entries);

  // Replaces the player's row on that board.
  void SaveRank(const RankEntry& entry);
  // Every row of one board, highest score first.
  std::vector<RankEntry> Board(const std::string& game, const std::string& board);

  void Subscribe(const std::string& player, const std::string& templateId, const std::string& dataJson, int expire);
  // False when the player held no such subscription.
  bool Cancel(const std::string& player, const std::string& templateId);

  // Everything held, one JSON object per line: the records in arrival order,
  // then archives, leaderboard rows and subscriptions.
  void Dump(std::ostream& out);

 private:
  // Records waiting for the next commit, and how theirs went.
  struct Pending {
    std::string kind;
    const std::vector<std::string>* lines;
    bool done = false;
    std::string error;
  };

  void Exec(const char* sql);
  void Commit(const std::vector<Pending*>& group);

  std::mutex lock;
  sqlite3* db = nullptr;
  // The records' commit runs for every analytics batch: its statements are prepared once.
  sqlite3_stmt* beginRecords = nullptr;
  sqlite3_stmt* insertRecord = nullptr;
  sqlite3_stmt* commitRecords = nullptr;
  sqlite3_stmt* rollbackRecords = nullptr;

  std::mutex queueLock;
  std::condition_variable committed;
  std::vector<Pending*> pending;
  bool writing = false;
};

}  // namespace Backend
