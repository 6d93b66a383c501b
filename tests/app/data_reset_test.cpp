/*
 * Checks what a data reset deletes, what it spares and when it refuses, using files planted in a
 * temporary folder. The result's flag and message are tested along with the disk, because a
 * refusal must leave the folder untouched. The last test covers the folder paths instead: the
 * player's and the bot's must differ.
 */
#include "app/boot/data_reset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/boot/data_folders.h"
#include "tests/support/temp_dir.h"

namespace Boot {
namespace {

namespace fs = std::filesystem;

TEST(DataReset, TheGamesOwnFilesGoThePlayersPicturesAndForeignFilesStay) {
  Testing::TempDir dir;
  // Besides the preferences themselves, this plants SQLite's write-ahead log, a set-aside corrupt
  // copy and a numbered log. The nested files show that Caches and backend go as whole folders.
  for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite.corrupt-20260101T000000Z", "eater.log",
                           "eater.log.1", "Caches/Image/abc", "backend/backend.sqlite"})
    dir.Write(file, "x");
  for (const char* file : {"Screenshots/Screenshot_20260101_000000.png", "test_2026-01-01-00-00-00.png", "notes.txt"})
    dir.Write(file, "kept");

  const ResetResult result = ResetDataFolder(dir.Path());
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.message, "eater: cleared " + dir.Path().string() + ": the next start begins a new game");
  for (const char* gone : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite.corrupt-20260101T000000Z", "eater.log",
                           "eater.log.1", "Caches", "backend"}) {
    SCOPED_TRACE(gone);
    EXPECT_FALSE(fs::exists(dir.Path() / gone));
  }
  for (const char* kept : {"Screenshots/Screenshot_20260101_000000.png", "test_2026-01-01-00-00-00.png", "notes.txt"}) {
    SCOPED_TRACE(kept);
    EXPECT_TRUE(fs::exists(dir.Path() / kept));
  }
}

// The planted names are ones a reset would clear elsewhere; without prefs.sqlite beside them they
// must survive.
TEST(DataReset, AFolderWithoutTheGamesPreferencesIsRefusedAndLeftAlone) {
  Testing::TempDir dir;
  dir.Write("eater.log", "someone else's log");
  dir.Write("Caches/keep", "x");
  const ResetResult result = ResetDataFolder(dir.Path());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("is not the game's data folder"), std::string::npos) << result.message;
  EXPECT_TRUE(fs::exists(dir.Path() / "eater.log"));
  EXPECT_TRUE(fs::exists(dir.Path() / "Caches/keep"));
}

// A folder that does not exist counts as success, not as a refusal.
TEST(DataReset, AMissingFolderHasNothingToClear) {
  Testing::TempDir dir;
  const ResetResult result = ResetDataFolder(dir.Path() / "never");
  EXPECT_TRUE(result.ok);
  EXPECT_NE(result.message.find("nothing to clear"), std::string::npos);
}

TEST(DataFolders, TheBotsFolderIsBesideThePlayersNeverTheSame) {
  Testing::TempDir home;
  // The final 1 replaces a value already set, so both paths are built under the temporary home.
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  EXPECT_EQ(PlayerDataDir(), home.Path() / "eater");
  EXPECT_EQ(BotDataDir(), home.Path() / "eater-bot");
}

}  // namespace
}  // namespace Boot
