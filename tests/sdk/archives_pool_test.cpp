#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class ArchivesPoolTest : public Testing::TestWorld {
 protected:
  ArchivesManager& archives = ArchivesManager::Instance();
  std::string Stored() { return Preferences::GetString("ArchivesManager_cache"); }
};

TEST_F(ArchivesPoolTest, EachChangeRewritesThePoolUnderItsCacheKey) {
  archives.SetInt("zb_login_times", 3);
  EXPECT_EQ(Stored(), R"({"zb_login_times":{"t":1,"k":"zb_login_times","v":3}})");
  archives.SetFloat("vol", 0.8f);
  archives.SetString("name", "eater");
  EXPECT_EQ(Stored(),
            R"({"zb_login_times":{"t":1,"k":"zb_login_times","v":3},"vol":{"t":2,"k":"vol","v":0.8},)"
            R"("name":{"t":0,"k":"name","v":"eater"}})");
}

TEST_F(ArchivesPoolTest, APooledKeyKeepsItsFirstTypeAndTakesTheNewValue) {
  archives.SetInt("Level", 1);
  archives.SetInt("Level", 2);
  archives.SetString("Level", "three");
  ASSERT_EQ(archives.Pool().size(), 1u);
  EXPECT_EQ(archives.Pool()[0], (Category{1, "Level", std::string("three")}));
  EXPECT_EQ(Stored(), R"({"Level":{"t":1,"k":"Level","v":"three"}})");
}

TEST_F(ArchivesPoolTest, DeleteDropsTheKeyAndTheNextChangeRewritesTheDiskCopy) {
  archives.SetInt("a", 1);
  archives.SetInt("b", 2);
  archives.DeleteKey("a");
  archives.DeleteKey("never pooled");
  EXPECT_EQ(archives.Pool(), (std::vector<Category>{{1, "b", 2}}));
  EXPECT_NE(Stored().find("\"a\""), std::string::npos) << "the disk copy waits for the next change";
  archives.SetInt("c", 3);
  EXPECT_EQ(Stored(), R"({"b":{"t":1,"k":"b","v":2},"c":{"t":1,"k":"c","v":3}})");
}

TEST_F(ArchivesPoolTest, ThePoolSurvivesARestart) {
  archives.SetInt("zb_login_times", 3);
  archives.SetFloat("zb_volume", 0.8f);
  archives.SetString("last_archives_time", "2024-05-06 10:00:00");
  const std::vector<Category> before = archives.Pool();
  Restart();
  // What the pool had in memory is gone with the process; Init reads it back.
  archives.DeleteKey("zb_login_times");
  archives.Init();
  EXPECT_EQ(archives.Pool(), before);
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.Init"));
}

TEST_F(ArchivesPoolTest, InitSkipsWhatItCannotReadAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* stored;
    std::vector<Category> pool;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"nothing stored", "", {}, false},
      {"broken text", "{\"a\":", {}, true},
      {"not an object", "[1,2]", {}, true},
      {"one bad entry",
       R"({"a":{"t":1,"k":"a","v":1},"b":{"t":"x","k":"b","v":2},"c":{"t":0,"v":"s"},"d":{"t":2,"k":"d","v":null}})",
       {{1, "a", 1}, {0, "c", std::string("s")}},
       true},
      {"large integer", R"({"n":{"t":1,"k":"n","v":12345678901}})", {{1, "n", 12345678901.0f}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : std::vector<Category>(archives.Pool())) archives.DeleteKey(p.k);
    log.Clear();
    Preferences::SetString("ArchivesManager_cache", c.stored);
    archives.Init();
    EXPECT_EQ(archives.Pool(), c.pool);
    bool errorLogged = false;
    for (const auto& line : log.Lines()) errorLogged |= line.text.rfind("ArchivesManager.Init.error", 0) == 0;
    EXPECT_EQ(errorLogged, c.logged);
  }
}

}  // namespace
}  // namespace ZembraSDK
