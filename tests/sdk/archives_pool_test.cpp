/*
 * Checks how the pool of changed values is kept in local storage so that a killed process loses
 * none of it. A change first adds its key to a small note, and the full pool text is written
 * later, at the end of a frame, on pause or quit, or when the note grows too long. At the next
 * start Init reads the text, then brings the noted keys up to date from the values that the
 * storage manager saved locally. Tests of that rebuild therefore write through storage(), while
 * the others may call archives() directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class ArchivesPoolTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The frame hooks reach the manager through the framework's bootstrap object.
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    archives().Init();
  }
  // A process killed now: the world goes without quit hooks, the next one starts the pool again.
  void Kill() {
    // Local storage outlives the restart while the manager does not, so whatever Init finds
    // afterwards was already saved before the kill.
    Restart();
    archives().Init();
  }
  static std::string Stored() { return Preferences::GetString("ArchivesManager_cache"); }
  // The note exists while the pool text lags behind the pool and is removed once the text is
  // written.
  static bool ChangesNoted() { return Preferences::HasKey(ArchivesManager::ChangesKey); }

  // The running world's, so a restart gives a new one.
  static ArchivesManager& archives() { return ArchivesManager::Instance(); }
  // The running world's, so a restart gives a new one.
  static StoragerManager& storage() { return StoragerManager::Instance(); }
};

// The note is there right after the change, while the text waits for the frame to end, so three
// changes cost one write. Keys stand in the text in the order they were first pooled.
TEST_F(ArchivesPoolTest, ThePoolTextIsStoredOnceAtTheEndOfTheFrame) {
  archives().SetInt("zb_login_times", 3);
  archives().SetFloat("vol", 0.8f);
  EXPECT_EQ(Stored(), "") << "not before the frame ends";
  EXPECT_TRUE(ChangesNoted());
  archives().SetString("name", "eater");
  Step();
  EXPECT_EQ(Stored(), R"({"zb_login_times":{"t":1,"k":"zb_login_times","v":3},"vol":{"t":2,"k":"vol","v":0.8},)"
                      R"("name":{"t":0,"k":"name","v":"eater"}})");
  EXPECT_FALSE(ChangesNoted());
  // A frame without changes writes nothing.
  Preferences::SetString("ArchivesManager_cache", "untouched");
  Step();
  EXPECT_EQ(Stored(), "untouched");
}

// The type is fixed when a key enters the pool, while the value may change its kind later: type 1
// ends up beside the string "three". Setting a key again replaces its entry and adds none.
TEST_F(ArchivesPoolTest, APooledKeyKeepsItsFirstTypeAndTakesTheNewValue) {
  archives().SetInt("Level", 1);
  archives().SetInt("Level", 2);
  archives().SetString("Level", "three");
  ASSERT_EQ(archives().Pool().size(), 1u);
  EXPECT_EQ(archives().Pool()[0], (Category{1, "Level", std::string("three")}));
  Step();
  EXPECT_EQ(Stored(), R"({"Level":{"t":1,"k":"Level","v":"three"}})");
}

TEST_F(ArchivesPoolTest, DeleteDropsTheKeyFromThePoolAndItsStoredText) {
  archives().SetInt("a", 1);
  archives().SetInt("b", 2);
  archives().SetInt("c", 3);
  archives().DeleteKey("a");
  archives().DeleteKey("never pooled");
  EXPECT_EQ(archives().Pool(), (std::vector<Category>{{1, "b", 2}, {1, "c", 3}}));
  // Removing "a" moves "c" from third to second place, so the lookup by key has to follow the
  // shift.
  EXPECT_EQ(archives().Pooled("c")->v, (std::variant<std::string, int, float>(3)));
  EXPECT_EQ(archives().Pooled("a"), nullptr);
  Step();
  EXPECT_EQ(Stored(), R"({"b":{"t":1,"k":"b","v":2},"c":{"t":1,"k":"c","v":3}})");
  // A deleted key that comes back counts as new and goes to the end, not to its old place.
  archives().SetInt("a", 4);
  EXPECT_EQ(archives().Pool().back(), (Category{1, "a", 4}));
}

TEST_F(ArchivesPoolTest, ThePoolSurvivesARestart) {
  storage().SetInt("zb_login_times", 3);
  storage().SetFloat("zb_volume", 0.8f);
  storage().SetString("last_archives_time", "2024-05-06 10:00:00");
  Step();
  // A copy, because the restart replaces the manager that holds the pool.
  const std::vector<Category> before = archives().Pool();
  Kill();
  EXPECT_EQ(archives().Pool(), before);
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.Init"));
}

// The text on disk still has Level 1, Size 2 and Gone 9 when the kill comes. Init keeps the order
// and types of that text, takes the noted values from local storage, drops Gone because it has no
// local value any more, and appends vol, which the text did not know.
TEST_F(ArchivesPoolTest, AChangeAcknowledgedBeforeAKillIsRebuiltFromLocalStorage) {
  storage().SetInt("Level", 1);
  storage().SetInt("Size", 2);
  storage().SetInt("Gone", 9);
  Step();
  // Within the next frame, then killed before it ends.
  storage().SetString("Level", "two");  // pooled as an int first: keeps that type
  storage().SetFloat("vol", 0.5f);
  storage().DeleteKey("Gone");
  storage().SetInt("Size", 3);
  Kill();
  EXPECT_EQ(archives().Pool(),
            (std::vector<Category>{{1, "Level", std::string("two")}, {1, "Size", 3}, {2, "vol", 0.5f}}));
  // Init writes the merged pool back and removes the note, so a second kill would start from a
  // complete text.
  EXPECT_FALSE(ChangesNoted());
  EXPECT_EQ(Stored(), R"({"Level":{"t":1,"k":"Level","v":"two"},"Size":{"t":1,"k":"Size","v":3},)"
                      R"("vol":{"t":2,"k":"vol","v":0.5}})");
}

// No frame is stepped between the change and the check, so the text must have been written by the
// pause or quit itself.
TEST_F(ArchivesPoolTest, PausingAndQuittingStoreThePoolAtOnce) {
  for (const char* trigger : {"pause", "quit"}) {
    SCOPED_TRACE(trigger);
    storage().SetInt(trigger, 1);
    if (std::string(trigger) == "pause")
      world->SetPaused(true);
    else
      world->Quit();
    EXPECT_NE(Stored().find(trigger), std::string::npos) << Stored();
    EXPECT_FALSE(ChangesNoted());
  }
}

// A frame that only gives pooled keys new values leaves the pool text alone, so
// its cost does not grow with the pool; a kill still loses nothing and a pause
// brings the text up to date.
TEST_F(ArchivesPoolTest, NewValuesOfPooledKeysWaitForAPauseButSurviveAKill) {
  storage().SetInt("Level", 1);
  storage().SetInt("Size", 2);
  Step();
  const std::string stored = Stored();
  ASSERT_EQ(stored, R"({"Level":{"t":1,"k":"Level","v":1},"Size":{"t":1,"k":"Size","v":2}})");
  storage().SetInt("Level", 5);
  Step();
  EXPECT_EQ(Stored(), stored) << "not at the frame's end";
  world->SetPaused(true);
  EXPECT_EQ(Stored(), R"({"Level":{"t":1,"k":"Level","v":5},"Size":{"t":1,"k":"Size","v":2}})");
  world->SetPaused(false);
  // Now the text has Level 5 from the pause but still Size 2. The 7 exists in local storage with
  // its key in the note, and the rebuild after the kill has to combine both.
  storage().SetInt("Size", 7);
  Step();
  Kill();
  EXPECT_EQ(archives().Pool(), (std::vector<Category>{{1, "Level", 5}, {1, "Size", 7}}));
}

// The last key is "k128", so the limit is 128 noted changes and the 129th writes the whole pool in
// the middle of the frame. The next change then starts a new note holding just its own key.
TEST_F(ArchivesPoolTest, ManyChangesInOneFrameStoreThePoolInsteadOfALongerNote) {
  const std::size_t count = ArchivesManager::MaxChanges + 1;
  for (std::size_t i = 0; i < count; ++i) archives().SetInt("k" + std::to_string(i), 1);
  EXPECT_NE(Stored().find("\"k128\""), std::string::npos);
  EXPECT_FALSE(ChangesNoted());
  archives().SetInt("k129", 1);
  EXPECT_EQ(Preferences::GetString(ArchivesManager::ChangesKey), R"(["k129"])");
  Kill();
  EXPECT_EQ(archives().Pool().size(), count) << "k129 has no local value to rebuild from";
}

// Damage costs as little as possible. Text that does not parse or is no object gives an empty
// pool, a bad entry is left out alone, and an entry without "k" takes the name it is stored under.
// An integer too large for int is read as a float and keeps type 1. An unreadable note is ignored
// without an error line.
TEST_F(ArchivesPoolTest, InitSkipsWhatItCannotReadAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* stored;
    const char* changes;
    std::vector<Category> pool;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"nothing stored", "", nullptr, {}, false},
      {"broken text", "{\"a\":", nullptr, {}, true},
      {"not an object", "[1,2]", nullptr, {}, true},
      {"one bad entry",
       R"({"a":{"t":1,"k":"a","v":1},"b":{"t":"x","k":"b","v":2},"c":{"t":0,"v":"s"},"d":{"t":2,"k":"d","v":null}})",
       nullptr,
       {{1, "a", 1}, {0, "c", std::string("s")}},
       true},
      {"large integer", R"({"n":{"t":1,"k":"n","v":12345678901}})", nullptr, {{1, "n", 12345678901.0f}}, false},
      {"broken notes", R"({"a":{"t":1,"k":"a","v":1}})", "[\"a\",", {{1, "a", 1}}, false},
      {"notes of other types", R"({"a":{"t":1,"k":"a","v":1}})", R"([7,null,{"k":"a"}])", {{1, "a", 1}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Preferences::SetString("ArchivesManager_cache", c.stored);
    if (c.changes) Preferences::SetString(ArchivesManager::ChangesKey, c.changes);
    // Init runs again on the same manager, so it must replace the pool; otherwise entries of the
    // case before would remain.
    archives().Init();
    EXPECT_EQ(archives().Pool(), c.pool);
    EXPECT_FALSE(ChangesNoted());
    bool errorLogged = false;
    // Finding the text at position 0 means the line starts with it.
    for (const auto& line : log.Lines()) errorLogged |= line.text.rfind("ArchivesManager.Init.error", 0) == 0;
    EXPECT_EQ(errorLogged, c.logged);
  }
}

}  // namespace
}  // namespace ZembraSDK
