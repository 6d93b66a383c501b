/*
 * Keeps the stored values in a hash map that answers every read, in front of a database object
 * that receives the writes. Open fills the map once from the file, moving an unreadable file aside
 * first. Each setter goes through Write, which like the two deletes changes the database first and
 * the map second, so the two agree. Inside a batch the same path also records old values in the
 * undo list, and the outermost EndBatch either commits or uses that list to put the map back. With
 * no open database the map stays empty and writes are refused.
 */
#include "engine/storage/preference_store.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/preference_database.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Bit for bit, so that a stored -0 is not taken for 0.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  // The same number in another type counts as a change: int 1 over float 1.0 must still be
  // written, as the stored type decides which getter finds it.
  if (a.index() != b.index()) return false;
  // Comparing bytes also makes a NaN equal to an identical NaN, which == never does; storing it
  // again is then skipped like any other repeat.
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  // The stamp takes 15 characters (eight digits, a hyphen, six digits) plus the terminator, so 32
  // bytes are ample.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Appends to the whole name, extension included: "prefs.sqlite" with "-wal" gives
// "prefs.sqlite-wal", the name SQLite itself uses for the journal.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

constexpr std::string_view CompanionSuffixes[] = {"-wal", "-shm"};

// A name for the set-aside file that neither it nor its companions already use.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  // The stamp only resolves seconds, so a second file set aside within the same second gets "-1"
  // after it, the next "-2", and so on until a name is free.
  for (int n = 0;; ++n) {
    const fs::path candidate = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    bool taken = fs::exists(candidate, ec);
    for (std::string_view suffix : CompanionSuffixes) taken = taken || fs::exists(WithSuffix(candidate, suffix), ec);
    if (!taken) return candidate;
  }
}

// Moves the file and its journal files aside, never deleting anything. The
// journal goes first: a journal left beside a fresh file would be replayed into it.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  const fs::path aside = AsideName(file);
  std::error_code ec;
  for (std::string_view suffix : CompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    // The companions take the new base name with their own suffix, so the moved set still belongs
    // together and SQLite can open it as one database.
    if (fs::exists(companion, ec)) fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) break;
  }
  // After a failed companion move the main file stays where it is, and the caller gets the error
  // instead of a path.
  if (!ec && fs::exists(file, ec)) fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file(std::move(file)) {}

// Defined here, where PreferenceDatabase is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PreferenceStore::~PreferenceStore() = default;

// Every early return hands back a store whose database is null, which is what IsAvailable and
// CanWrite test.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dataFolder) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(dataFolder / FileName));
  const std::string name = Quoted(store->file);
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec) {
    Log::Error("PreferenceStore: cannot create the folder " + Quoted(dataFolder) + " (" + ec.message() +
               "); preferences will not be stored");
    return store;
  }
  PreferenceDatabase::Opened opened = PreferenceDatabase::Open(store->file);
  // Only bad contents justify moving the file. A locked or inaccessible one may be perfectly good
  // and in use by another process, so it stays in place and falls through to the failure check
  // below.
  if (opened.failure && opened.failure->unreadable) {
    std::string error;
    const std::optional<fs::path> aside = SetAside(store->file, error);
    if (!aside) {
      Log::Error("PreferenceStore: cannot read " + name + " (" + opened.failure->reason +
                 ") and cannot move it aside (" + error + "); preferences will not be stored");
      return store;
    }
    Log::Error("PreferenceStore: cannot read " + name + " (" + opened.failure->reason + "); moved it to " +
               Quoted(*aside) + " and starting empty");
    // One retry only: if the fresh file fails too, for whatever reason, the check below reports it
    // and the store stays unavailable.
    opened = PreferenceDatabase::Open(store->file);
  }
  if (opened.failure) {
    Log::Error("PreferenceStore: cannot open " + name + " (" + opened.failure->reason +
               "); preferences will not be stored");
    return store;
  }
  store->database = std::move(opened.database);
  store->cache.reserve(opened.entries.size());
  for (PreferenceEntry& entry : opened.entries)
    store->cache.insert_or_assign(std::move(entry.key), std::move(entry.value));
  return store;
}

// Logs the refusal once per store, so a caller that writes repeatedly does not flood the log.
bool PreferenceStore::CanWrite() {
  if (database) return true;
  if (!unavailableReported) {
    unavailableReported = true;
    Log::Error("PreferenceStore: " + Quoted(file) + " is not open; preferences are not stored");
  }
  return false;
}

// The cache changes only after the database has committed, so it never holds
// a value the file does not.
bool PreferenceStore::Write(std::string_view key, PreferenceValue value) {
  // Once a statement in a batch has failed, the rest would be rolled back anyway, so later writes
  // are refused without reaching the database.
  if (!CanWrite() || batchFailed) return false;
  // The cache holds what the file holds: writing the same again would only
  // grow the journal, and a journal with anything in it is synced at close.
  if (const auto it = cache.find(key); it != cache.end() && SameValue(it->second, value)) return true;
  if (const std::optional<std::string> failure = database->Store(key, value)) {
    if (batchOpen) return FailBatch("could not store \"" + std::string(key) + "\" (" + *failure + ")");
    Log::Error("PreferenceStore: could not store \"" + std::string(key) + "\" in " + Quoted(file) + " (" + *failure +
               "); the previous value is kept");
    return false;
  }
  // Must run before the map changes, since it reads the old value from there, and after the store
  // succeeded, so a refused write leaves nothing to undo.
  RememberForUndo(key);
  if (auto it = cache.find(key); it != cache.end()) {
    it->second = std::move(value);
  } else {
    cache.emplace(std::string(key), std::move(value));
  }
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, PreferenceValue(value)); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, PreferenceValue(value)); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, PreferenceValue(std::string(value)));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = cache.find(key);
  if (it == cache.end()) return defaultValue;
  // get_if gives null for another type, so nothing is converted: GetInt on a key holding float 2.0
  // returns the default.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = cache.find(key);
  if (it == cache.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = cache.find(key);
  if (it == cache.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache.find(key) != cache.end(); }

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!CanWrite() || batchFailed) return false;
  const auto it = cache.find(key);
  // The map mirrors the file, so a key missing here needs no statement, and the caller's goal is
  // already met.
  if (it == cache.end()) return true;
  if (const std::optional<std::string> failure = database->Delete(key)) {
    if (batchOpen) return FailBatch("could not delete \"" + std::string(key) + "\" (" + *failure + ")");
    Log::Error("PreferenceStore: could not delete \"" + std::string(key) + "\" from " + Quoted(file) + " (" + *failure +
               "); the value is kept");
    return false;
  }
  // Only reads the map, so the iterator found above is still valid for the erase.
  RememberForUndo(key);
  cache.erase(it);
  return true;
}

bool PreferenceStore::DeleteAll() {
  if (!CanWrite() || batchFailed) return false;
  if (const std::optional<std::string> failure = database->DeleteAll()) {
    if (batchOpen) return FailBatch("could not delete all values (" + *failure + ")");
    Log::Error("PreferenceStore: could not delete all values from " + Quoted(file) + " (" + *failure +
               "); the values are kept");
    return false;
  }
  // The whole map is about to go, so each key still in it is recorded; keys already changed in
  // this batch keep their first record.
  if (batchOpen)
    for (const auto& [key, value] : cache) RememberForUndo(key);
  cache.clear();
  return true;
}

std::optional<PreferenceValue> PreferenceStore::GetValue(std::string_view key) const {
  const auto it = cache.find(key);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}

void PreferenceStore::BeginBatch() {
  // The depth is counted even without a database or when Begin fails, so each EndBatch still pairs
  // with its BeginBatch. Only the step from 0 to 1 starts a transaction.
  if (batchDepth++ > 0 || !database) return;
  // Without a transaction the writes still go through, each on its own.
  if (const std::optional<std::string> failure = database->Begin()) {
    Log::Error("PreferenceStore: could not start a transaction in " + Quoted(file) + " (" + *failure +
               "); writing each value on its own");
    return;
  }
  batchOpen = true;
}

bool PreferenceStore::EndBatch() {
  // An unmatched call stops at the first test, so the depth never goes below zero. An inner
  // EndBatch only reports whether the batch has failed so far; the decision waits for the
  // outermost one.
  if (batchDepth == 0 || --batchDepth > 0) return !batchFailed;
  if (!batchOpen) return true;
  batchOpen = false;
  bool stored = !batchFailed;
  if (stored)
    if (const std::optional<std::string> failure = database->Commit()) {
      Log::Error("PreferenceStore: could not commit to " + Quoted(file) + " (" + *failure +
                 "); the previous values are kept");
      stored = false;
    }
  if (!stored) {
    // Needed after a failed commit as well, because the transaction may still be open and would
    // swallow later writes.
    database->Rollback();
    // Example: "a" holds 1, the batch sets it to 2, then 3, and adds "b". The list is ("a", 1),
    // ("b", none), so "a" returns to 1 and "b" is erased.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
      if (it->second)
        cache.insert_or_assign(std::move(it->first), std::move(*it->second));
      else if (auto found = cache.find(it->first); found != cache.end())
        cache.erase(found);
    }
  }
  undo.clear();
  batchFailed = false;
  return stored;
}

// Keeps one record per key, the value from before the batch; none means the key did not exist. The
// search is linear, so the cost of a batch grows with the square of the distinct keys it changes.
void PreferenceStore::RememberForUndo(std::string_view key) {
  if (!batchOpen) return;
  for (const auto& [done, value] : undo)
    if (done == key) return;
  const auto it = cache.find(key);
  undo.emplace_back(std::string(key), it == cache.end() ? std::nullopt : std::optional<PreferenceValue>(it->second));
}

// Only marks the batch; the rollback is left to the outermost EndBatch. Returns false so that
// callers can pass it straight on.
bool PreferenceStore::FailBatch(const std::string& reason) {
  Log::Error("PreferenceStore: " + reason + " in " + Quoted(file) + "; the whole batch is not stored");
  batchFailed = true;
  return false;
}

void PreferenceStore::Save() {}

void PreferenceStore::ResumeSyncs() {
  if (database) database->ResumeSyncs();
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache.size());
  for (const auto& [key, value] : cache) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(cache.size());
  for (const auto& [key, value] : cache) entries.push_back({key, value});
  // Keys are unique in the map, so the order is fully determined and never depends on the values.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

}  // namespace Engine
