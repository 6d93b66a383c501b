// Start-up waits for no disk: every disk sync of this program is counted by its
// own fdatasync and fsync, which the preference store's SQLite calls instead of
// the C library's, so it is a test program of its own.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>

#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"
#include "game/game_registration.h"
#include "tests/game/game_scene_test.h"

namespace {
std::atomic<int> syncs{0};
}  // namespace

extern "C" __attribute__((visibility("default"))) int fdatasync(int fd) {
  syncs.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}
extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
  syncs.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

class FirstFrameSyncs : public Testing::GameSceneTest {
 protected:
  static void SetUpTestSuite() { RegisterGameComponents(); }
};

// The first level from a fresh install, then from the same data on the next
// start: the scene's own writes (the wallet) commit without a sync, and what
// is written stays, synced once the frame is done and at the close.
TEST_F(FirstFrameSyncs, TheFirstFrameOfALevelWaitsForNoDiskAndItsWritesLast) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "fresh install" : "next start");
    if (start == 1) {
      Restart();
      Prepare();
    }
    syncs = 0;
    Engine::Preferences::SetInt("Probe", start);
    Load("Level1");
    EXPECT_EQ(syncs.load(), 0);
    EXPECT_TRUE(Engine::Preferences::HasKey("MoneyAmount"));
    Engine::Preferences::SetInt("Level", 3);
    Step();
  }
  syncs = 0;
  world.reset();
  EXPECT_GT(syncs.load(), 0) << "the close folds the log in, synced";
  auto store = Engine::PreferenceStore::Open(data.Path());
  EXPECT_EQ(store->GetInt("Probe", -1), 1);
  EXPECT_EQ(store->GetInt("Level", 0), 3);
}

// After the first frame a checkpoint syncs as before: a store that never
// steps a frame (a tool) still syncs at its close.
TEST(PreferenceStoreSyncs, AStoreThatSeesNoFrameSyncsAtItsClose) {
  Testing::TempDir data;
  auto store = Engine::PreferenceStore::Open(data.Path());
  syncs = 0;
  ASSERT_TRUE(store->SetInt("Level", 2));
  EXPECT_EQ(syncs.load(), 0);
  store.reset();
  EXPECT_GT(syncs.load(), 0);
}

// Values written again as they are stored change nothing on disk, so a run
// that only does that (a start that saves what it read) syncs nothing at its close.
TEST(PreferenceStoreSyncs, WritingBackWhatIsStoredLeavesNothingToSync) {
  Testing::TempDir data;
  {
    auto store = Engine::PreferenceStore::Open(data.Path());
    ASSERT_TRUE(store->SetInt("Level", 2));
    ASSERT_TRUE(store->SetFloat("Volume", -0.0f));
    ASSERT_TRUE(store->SetString("Name", "eater"));
  }
  auto store = Engine::PreferenceStore::Open(data.Path());
  syncs = 0;
  EXPECT_TRUE(store->SetInt("Level", 2));
  EXPECT_TRUE(store->SetFloat("Volume", -0.0f));
  EXPECT_TRUE(store->SetString("Name", "eater"));
  store.reset();
  EXPECT_EQ(syncs.load(), 0);
  // A zero of the other sign is another value: it is written.
  store = Engine::PreferenceStore::Open(data.Path());
  ASSERT_TRUE(store->SetFloat("Volume", 0.0f));
  store.reset();
  EXPECT_FALSE(std::signbit(Engine::PreferenceStore::Open(data.Path())->GetFloat("Volume", -1.0f)));
}

// A log left with frames by a killed process is restarted only with its header
// synced: such a start syncs as always, and keeps what the killed one wrote.
TEST(PreferenceStoreSyncs, AStartAfterAKilledProcessSyncsAsAlways) {
  Testing::TempDir data;
  const pid_t child = fork();
  if (child == 0) {
    auto store = Engine::PreferenceStore::Open(data.Path());
    store->SetInt("Level", 5);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GT(fs::file_size(data.Path() / "prefs.sqlite-wal"), 0u);

  auto store = Engine::PreferenceStore::Open(data.Path());
  EXPECT_EQ(store->GetInt("Level", 0), 5);
  syncs = 0;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(store->SetInt("Level", 6 + i));
  // The killed process's frames are folded in before the log restarts.
  store->ResumeSyncs();
  store.reset();
  EXPECT_GT(syncs.load(), 0);
  EXPECT_EQ(Engine::PreferenceStore::Open(data.Path())->GetInt("Level", 0), 8);
}

}  // namespace
