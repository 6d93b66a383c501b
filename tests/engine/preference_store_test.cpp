/*
 * Runs a SQLite-backed key-value store through its life on a real file: values are written through
 * one PreferenceStore, it is closed, and a new one opened on the same folder shows what was kept.
 * Tests that need the process killed or its file sizes limited do that in a forked child, since
 * both last as long as the process. The child reports a failed check by its exit code, and the
 * parent reopens the folder to see what reached the file. A captured log shows which outcomes are
 * reported and which stay silent.
 */
#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters inside the string itself, so the folder's name is
    // known only after the call. A failure here ends SetUp before folder is set.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing, so a leftover folder
    // cannot fail a test.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  fs::path File() const { return folder / "prefs.sqlite"; }

  // In a child process: the files may not grow any more, as on a full disk.
  // Writes go to the journal until it is checkpointed, so that is what is held.
  void FillTheDisk() const {
    std::error_code ec;
    // The limit equals the journal's present size: bytes inside it can still be overwritten, but a
    // write that would make it longer is refused. The caller's store must already have written
    // something and still be open, or there is no journal to measure and the child exits with 16.
    const std::uintmax_t journalSize = fs::file_size(fs::path(File().string() + "-wal"), ec);
    if (ec) _exit(16);
    const rlimit limit{journalSize, journalSize};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
  }

  // A file that cannot be opened reads as an empty string, so callers check the size or compare
  // the whole content.
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed by the end of this statement, before
    // a store opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Counts each set-aside database once: its -wal and -shm companions share the prefix but are
  // skipped.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        files.push_back(entry.path());
      }
    }
    return files;
  }

  // Runs body in a child process and returns how it ended (waitpid status).
  template <typename Body>
  static int InChild(Body body) {
    // A failed gtest check in the child would stay in the child's copy of the test state, so
    // bodies call _exit with a code instead. When body returns normally its local store has been
    // closed; _exit then skips exit handlers and stdio buffers copied from the parent.
    const pid_t child = fork();
    if (child == 0) {
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  fs::path folder;
};

// Keys and values that must come back byte for byte; SQL text in a key is only text.
const std::vector<PreferenceEntry> AwkwardEntries = {
    {"", PreferenceValue(std::string("empty key"))},
    {"Level", PreferenceValue(2)},
    {"MoneyAmount", PreferenceValue(INT_MIN)},
    {"Robert'); DROP TABLE prefs;--", PreferenceValue(INT_MAX)},
    {"key \"with\" 'quotes' ?1 %s", PreferenceValue(-0.0f)},
    {"zb_bgmVolumeKey", PreferenceValue(0.1f)},
    {"zb_max", PreferenceValue(FLT_MAX)},
    {"zb_tiny", PreferenceValue(FLT_TRUE_MIN)},
    {"zb_inf", PreferenceValue(-INFINITY)},
    {std::string("nul\0inside", 10), PreferenceValue(std::string("a\0b", 3))},
    {"\xe9\x94\xae", PreferenceValue(std::string("\xe5\x80\xbc \"' ; --"))},
    {"zb_cur_level_model", PreferenceValue(std::string())},
};

void StoreEntries(PreferenceStore& store, const std::vector<PreferenceEntry>& entries) {
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.key);
    bool stored = false;
    // The variant holds one alternative, so one of the three branches runs; stored stays false if
    // the setter refuses the value.
    if (const int* i = std::get_if<int>(&entry.value)) stored = store.SetInt(entry.key, *i);
    if (const float* f = std::get_if<float>(&entry.value)) stored = store.SetFloat(entry.key, *f);
    if (const std::string* s = std::get_if<std::string>(&entry.value)) stored = store.SetString(entry.key, *s);
    EXPECT_TRUE(stored);
  }
}

// std::string compares bytes as unsigned, so the empty key comes first, \"Level\" before
// \"zb_max\", and the key starting with 0xe9 last. The store has to list its keys in this same
// order.
std::vector<PreferenceEntry> Sorted(std::vector<PreferenceEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenVerbatimAndInKeyOrder) {
  // The store is a temporary that is gone when this statement ends, so the Open below reads from
  // the file and not from memory still in use.
  StoreEntries(*PreferenceStore::Open(folder), AwkwardEntries);

  const auto store = PreferenceStore::Open(folder);
  ASSERT_TRUE(store->IsAvailable());
  const std::vector<PreferenceEntry> entries = store->Entries();
  EXPECT_EQ(entries, Sorted(AwkwardEntries));
  // -0.0f equals 0.0f; the sign must survive too.
  EXPECT_TRUE(std::signbit(store->GetFloat("key \"with\" 'quotes' ?1 %s", 1.0f)));
  EXPECT_EQ(store->Keys().size(), AwkwardEntries.size());
}

// A file of an earlier version kept the rows in the key's own tree, where a
// large value made every write's search copy it: its values move into the
// keyed table at the first open, whole, and stay readable and writable.
TEST_F(PreferenceStoreTest, AFileOfTheEarlierLayoutKeepsItsValuesInTheKeyedTable) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // Builds the old layout by hand, with one row of each kind: 0 is an int, 1 a float and 2 a
  // string, as the reads below expect. SQLite's printf repeats the 'x' 100000 times to make the
  // large value.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL;"
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                         "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID;"
                         "PRAGMA user_version = 1;"
                         "INSERT INTO prefs VALUES('Level', 0, 4), ('zb_bgmVolumeKey', 1, 0.5),"
                         "  ('ArchivesManager_cache', 2, printf('%.*c', 100000, 'x'));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture capture;
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open == 0 ? "first open" : "next open");
    const auto store = PreferenceStore::Open(folder);
    ASSERT_TRUE(store->IsAvailable());
    // The first pass reads the 4 inserted above and then stores 5, so the second pass expects 4 +
    // 1 = 5. That shows a write made after the move is kept as well.
    EXPECT_EQ(store->GetInt("Level", 0), 4 + open);
    EXPECT_EQ(store->GetFloat("zb_bgmVolumeKey", 0), 0.5f);
    EXPECT_EQ(store->GetString("ArchivesManager_cache"), std::string(100000, 'x'));
    EXPECT_TRUE(store->SetInt("Level", 5));
  }
  // Moving the old rows is normal work and must leave no log line in either pass.
  EXPECT_TRUE(capture.Lines().empty());
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  // SQLite lists no index for the primary key of a WITHOUT ROWID table, but lists an automatic one
  // for a text key on an ordinary table. A count of 1 therefore shows that the table was rebuilt,
  // not just read in its old form.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'", -1,
                               &query, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 1);
  sqlite3_finalize(query);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, NaNSurvivesAReopen) {
  // NaN never equals itself, so it cannot join AwkwardEntries, which are compared with ==. SQLite
  // also turns a bound NaN into NULL, so the value needs a round trip of its own. The default of
  // 1.0f would expose a lost entry.
  ASSERT_TRUE(PreferenceStore::Open(folder)->SetFloat("nan", std::nanf("")));
  EXPECT_TRUE(std::isnan(PreferenceStore::Open(folder)->GetFloat("nan", 1.0f)));
}

TEST_F(PreferenceStoreTest, AReadOfAnotherTypeGivesTheDefault) {
  {
    auto store = PreferenceStore::Open(folder);
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "text");
    // A later write of another type replaces the type.
    store->SetInt("changed", 1);
    store->SetString("changed", "now text");
  }
  const auto store = PreferenceStore::Open(folder);
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // The defaults differ from every stored value, so a silent conversion shows: the int 7 read as a
  // float must give -1.0f, not 7.0f.
  const Case cases[] = {
      {"int", 7, -1.0f, "default"},       {"float", -1, 2.5f, "default"},   {"string", -1, -1.0f, "text"},
      {"changed", -1, -1.0f, "now text"}, {"absent", -1, -1.0f, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
  }
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllLastAcrossAReopen) {
  {
    auto store = PreferenceStore::Open(folder);
    StoreEntries(*store, AwkwardEntries);
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_TRUE(store->DeleteKey("Level"));
    // True means that the delete did not fail, not that a row was there to remove.
    EXPECT_TRUE(store->DeleteKey("never stored"));
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 9), 9);
  }
  {
    // A fresh open proves the delete reached the file, and MoneyAmount proves that it took only
    // its own key. DeleteAll gets the same check in the open after this one.
    auto store = PreferenceStore::Open(folder);
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_TRUE(store->HasKey("MoneyAmount"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->HasKey("MoneyAmount"));
  }
  const auto store = PreferenceStore::Open(folder);
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_TRUE(store->SetInt("Level", 1));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  // A damaged copy of a real store: its table page overwritten.
  {
    auto store = PreferenceStore::Open(folder);
    StoreEntries(*store, AwkwardEntries);
  }
  std::string damaged = ReadAll(File());
  // The fill covers bytes 4096 to 8191 and leaves the first 4096 with the SQLite header intact, so
  // the header alone does not give the damage away. This check keeps the fill inside the string.
  ASSERT_GE(damaged.size(), 8192u);
  std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\x5a');
  // The same store claiming another schema version (header bytes 60..63).
  std::string otherSchema = ReadAll(File());
  // SQLite stores this number big-endian, so byte 63 is its lowest byte; with the three above it
  // zero, the version reads as 7.
  otherSchema[63] = '\x07';
  // ... and one in rollback-journal mode (header bytes 18, 19), which opening must not convert.
  std::string otherRollbackSchema = otherSchema;
  otherRollbackSchema[18] = otherRollbackSchema[19] = '\x01';

  struct Case {
    const char* name;
    std::string bytes;
    std::string journal;  // a -wal file beside it, when not empty
  };
  const Case cases[] = {
      {"text", "this is not a database, just some text\n", "and neither is its journal"},
      {"header then noise", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'), ""},
      {"damaged table page", damaged, std::string(5000, '\x11')},
      {"another schema version", otherSchema, ""},
      {"another schema in rollback mode", otherRollbackSchema, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the single set-aside file counted below belongs to
    // this case and no journal of the last one lies beside the new file.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteAll(File(), c.bytes);
    if (!c.journal.empty()) WriteAll(File().string() + "-wal", c.journal);
    LogCapture capture;

    {
      const auto store = PreferenceStore::Open(folder);
      EXPECT_TRUE(store->IsAvailable());
      EXPECT_TRUE(store->Entries().empty());
      EXPECT_TRUE(store->SetInt("Level", 3));
    }

    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The bytes must match exactly, so the file has to be moved before anything rewrites it. A
    // switch of journal mode, for one, would change header bytes 18 and 19.
    EXPECT_EQ(ReadAll(aside[0]), c.bytes);
    if (!c.journal.empty()) {
      // SQLite finds a journal by adding -wal to the database's name, so the journal must move
      // under the matching name. Left behind, it would lie beside the fresh database.
      EXPECT_EQ(ReadAll(aside[0].string() + "-wal"), c.journal);
    }
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].text.find(File().string()), std::string::npos) << capture.Lines()[0].text;
    EXPECT_NE(capture.Lines()[0].text.find(aside[0].string()), std::string::npos) << capture.Lines()[0].text;

    // The fresh file is a proper store: it keeps what was written, and nothing more is set aside.
    EXPECT_EQ(PreferenceStore::Open(folder)->GetInt("Level", 0), 3);
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
  const int status = InChild([&] {
    auto store = PreferenceStore::Open(folder);
    store->SetInt("Level", 1);
    store->SetString("zembra_sdk_openid_uuid", "0123456789abcdef0123456789abcdef");
    store->SetInt("Level", 4);
    // SIGKILL cannot be caught and runs no destructors, so the store is never closed. What the
    // parent reads must have been handed to the system by each setter before it returned, with the
    // later Level of 4 winning over 1.
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  LogCapture capture;
  const auto store = PreferenceStore::Open(folder);
  EXPECT_EQ(store->GetInt("Level", 0), 4);
  EXPECT_EQ(store->GetString("zembra_sdk_openid_uuid"), "0123456789abcdef0123456789abcdef");
  // Opening after a kill is ordinary recovery, not damage, so nothing is logged.
  EXPECT_TRUE(capture.Lines().empty());
}

// A full disk, played by a file-size limit in a child process: the failed write
// reports false, logs, and the old value stays both in memory and on disk.
TEST_F(PreferenceStoreTest, AWriteTheDiskRefusesFailsAndKeepsTheStoredValue) {
  const int status = InChild([&] {
    // SIGXFSZ ends a process by default. Ignored, it lets the write past the limit fail with an
    // error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    auto store = PreferenceStore::Open(folder);
    if (!store->SetString("Skin", "red")) _exit(10);
    FillTheDisk();
    LogCapture capture;
    // 64 KiB cannot be added without growing the journal past its limit, so this write has to
    // fail.
    if (store->SetString("Skin", std::string(64 * 1024, 'b'))) _exit(12);
    if (store->GetString("Skin") != "red") _exit(13);
    if (capture.Lines().size() != 1 || capture.Lines()[0].level != LogLevel::Error) _exit(14);
    // Deleting also needs journal space, so outside a batch DeleteAll is refused at once and the
    // key must stay.
    if (store->DeleteAll() || !store->HasKey("Skin")) _exit(15);
  });
  ASSERT_TRUE(WIFEXITED(status));
  // A code other than 0 is the _exit number of the check that failed in the child.
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(PreferenceStore::Open(folder)->GetString("Skin"), "red");
}

TEST_F(PreferenceStoreTest, ABatchCommitsItsWritesTogetherAtTheOutermostEnd) {
  const int status = InChild([&] {
    auto store = PreferenceStore::Open(folder);
    store->SetInt("Gone", 1);
    store->BeginBatch();
    store->SetInt("Level", 2);
    // Batches nest: the inner EndBatch leaves the outer one open, and reads in between already see
    // the new values.
    store->BeginBatch();
    store->SetString("Note", "[\"Level\"]");
    store->DeleteKey("Gone");
    if (!store->EndBatch()) _exit(10);
    // Readable before the commit.
    if (store->GetInt("Level") != 2 || store->HasKey("Gone")) _exit(11);
    if (!store->EndBatch()) _exit(12);
    // Killing the child right after the outer EndBatch means that no later close can save the
    // writes for it. An earlier failed check exits with a code instead, so WIFSIGNALED below would
    // be false.
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto store = PreferenceStore::Open(folder);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetString("Note"), "[\"Level\"]");
  EXPECT_FALSE(store->HasKey("Gone"));
}

// The disk refuses part of a batch: none of it is stored, and memory goes back to what the file holds.
TEST_F(PreferenceStoreTest, ABatchTheDiskRefusesLeavesEveryValueAsItWas) {
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto store = PreferenceStore::Open(folder);
    if (!store->SetString("Skin", "red") || !store->SetInt("Level", 1) || !store->SetInt("Gone", 1)) _exit(10);
    FillTheDisk();
    LogCapture capture;
    store->BeginBatch();
    // The batch changes a key, adds one and deletes one before the write that cannot fit, so each
    // kind of undo is checked. The single results are ignored here; EndBatch gives the verdict.
    store->SetInt("Level", 2);
    store->SetInt("New", 5);
    store->DeleteKey("Gone");
    store->SetString("Skin", std::string(64 * 1024, 'b'));
    if (store->EndBatch()) _exit(12);
    if (store->GetInt("Level") != 1 || store->HasKey("New") || !store->HasKey("Gone")) _exit(13);
    if (store->GetString("Skin") != "red") _exit(14);
    if (capture.Lines().empty() || capture.Lines()[0].level != LogLevel::Error) _exit(15);
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const auto store = PreferenceStore::Open(folder);
  EXPECT_EQ(store->GetInt("Level"), 1);
  EXPECT_FALSE(store->HasKey("New"));
  EXPECT_TRUE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetString("Skin"), "red");
}

// A batch that wipes the store and then fails: every value comes back, in memory and
// in the file.
TEST_F(PreferenceStoreTest, ADeleteAllInABatchTheDiskRefusesBringsEveryValueBack) {
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    auto store = PreferenceStore::Open(folder);
    if (!store->SetString("Skin", "red") || !store->SetInt("Level", 1) || !store->SetFloat("Size", 1.5f)) _exit(10);
    FillTheDisk();
    LogCapture capture;
    store->BeginBatch();
    // Inside a batch DeleteAll must succeed even on the full disk, while the same call outside one
    // is refused. The failure has to show up by the time EndBatch returns.
    if (!store->DeleteAll()) _exit(11);
    store->SetInt("Level", 9);
    store->SetString("Skin", std::string(64 * 1024, 'b'));
    if (store->EndBatch()) _exit(12);
    if (store->Keys() != std::vector<std::string>{"Level", "Size", "Skin"}) _exit(13);
    if (store->GetInt("Level") != 1 || store->GetFloat("Size") != 1.5f || store->GetString("Skin") != "red") _exit(14);
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const auto store = PreferenceStore::Open(folder);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Level", "Size", "Skin"}));
  EXPECT_EQ(store->GetInt("Level"), 1);
  EXPECT_FLOAT_EQ(store->GetFloat("Size"), 1.5f);
  EXPECT_EQ(store->GetString("Skin"), "red");
}

TEST_F(PreferenceStoreTest, ASecondProcessGetsAnUnavailableStoreWhileTheFirstHasItOpen) {
  // The child writes to opened once its store is open and has stored Level; the parent writes to
  // release when it is done. Without both signals the second open could run before the first store
  // exists or after it has gone.
  int opened[2];
  int release[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(release), 0);
  // InChild would wait for the child to end, but here the parent must act while the child still
  // holds the store.
  const pid_t child = fork();
  if (child == 0) {
    auto store = PreferenceStore::Open(folder);
    const char ok = store->SetInt("Level", 1) ? 1 : 0;
    if (write(opened[1], &ok, 1) != 1) _exit(1);
    char done = 0;
    if (read(release[0], &done, 1) != 1) _exit(2);
    // _exit skips the store's destructor, so it is the end of the process that lets go of the
    // file.
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(opened[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  {
    LogCapture capture;
    const auto second = PreferenceStore::Open(folder);
    EXPECT_FALSE(second->IsAvailable());
    EXPECT_EQ(second->GetInt("Level", 0), 0);
    EXPECT_FALSE(second->SetInt("Level", 2));
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_NE(capture.Lines()[0].text.find("locked"), std::string::npos) << capture.Lines()[0].text;
    // A file in use is not a damaged one: it must not be moved away from the process that has it
    // open.
    EXPECT_TRUE(SetAsideFiles().empty());
  }
  ASSERT_EQ(write(release[1], "x", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The value is the 1 of the first process; the refused 2 left no trace.
  EXPECT_EQ(PreferenceStore::Open(folder)->GetInt("Level", 0), 1);
  for (int fd : {opened[0], opened[1], release[0], release[1]}) close(fd);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedGivesAnUnavailableStore) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's permissions are.
  WriteAll(folder / "blocker", "a file where a folder should be");
  LogCapture capture;
  const auto store = PreferenceStore::Open(folder / "blocker" / "data");
  EXPECT_FALSE(store->IsAvailable());
  EXPECT_FALSE(store->SetInt("Level", 1));
  EXPECT_FALSE(store->SetInt("Level", 2));
  // Refused writes are not kept in memory either: the read gives the default 7, not 1 or 2.
  EXPECT_EQ(store->GetInt("Level", 7), 7);
  EXPECT_FALSE(store->HasKey("Level"));
  // One line for the folder, one for the first refused write; no line per write.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
}  // namespace Engine
