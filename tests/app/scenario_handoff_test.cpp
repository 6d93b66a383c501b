// The hand-off into the boss stage set up by a script (the score and the eaten
// list), so the stage's boundaries are reached without playing to them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/device.h"
#include "tests/app/scenario_run.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

class ScenarioHandoffTest : public ::testing::Test {
 protected:
  // Device state is reached through static calls and outlives a run, so it is put back after each
  // test to keep one test's device from reaching the next.
  void TearDown() override { Engine::Device::Reset(); }

  // An empty scene name starts the run from buildIndex, by default 0; a name makes buildIndex
  // unused. Repeated calls in one test share the same data directory, so a later run starts on
  // whatever the earlier one left there.
  RunResult Run(const std::string& script, const std::string& scene = "", int buildIndex = 0) {
    return RunFromScene(script, scene, buildIndex, data.Path(), dir);
  }

  // Level 1 from a first launch, then the boss stage with this score and this many eaten objects.
  static std::string IntoTheFight(int score, int eaten) {
    // Numbering from 1 keeps the names distinct, so the list holds as many different entries as
    // were asked for: 3 gives Cookie 1, Cookie 2, Cookie 3. A count of 0 gives an empty array.
    json names = json::array();
    for (int i = 0; i < eaten; ++i) names.push_back("Cookie " + std::to_string(i + 1));
    // The order matters: the list is set before LoadBossScene, the score once the scene has had
    // two frames, and StartThrow comes last, so both values are in place when the throwing begins.
    // Callers append their own wait and dumps, which is why the text ends with a newline.
    return R"({"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 1"}, "timeout": 5}
{"frames": 2}
{"set": {"path": "ItemsManager", "field": "ItemsManager.collectedItemsName", "value": )" +
           names.dump() + R"(}}
{"call": {"path": "Timer", "op": "LoadBossScene"}}
{"frames": 2}
{"set": {"path": "GameLoader", "field": "GameLoader.attackNun", "value": )" +
           std::to_string(score) + R"(}}
{"call": {"path": "Thrower", "op": "StartThrow"}}
)";
  }

  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

// The boundary is 1800: that score or 1801 must win, while 1799 and 0 must lose. The script waits
// for the panel the case expects, then dumps both, so a run that showed the two together would
// fail as well.
TEST_F(ScenarioHandoffTest, TheFirstBossFallsToExactlyItsHealthAndStandsOneBelow) {
  const struct {
    int score;
    bool won;
  } cases[] = {{1800, true}, {1799, false}, {1801, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    const RunResult r =
        Run(IntoTheFight(c.score, 30) + std::string(R"({"until": {"path": "Canvas/)") +
            (c.won ? "WinPanel" : "RetryPanel") + R"(", "field": "active", "equals": true}, "timeout": 30}
{"dump": "object", "path": "Canvas/WinPanel"}
{"dump": "object", "path": "Canvas/RetryPanel"}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    // The dumps come back in script order: index 0 is WinPanel, index 1 is RetryPanel.
    const auto panels = Dumps(r, "object");
    EXPECT_EQ(panels.at(0)["active"], c.won);
    EXPECT_EQ(panels.at(1)["active"], !c.won);
    // Finding the score in this line shows that the value the script set is the one the fight
    // used.
    EXPECT_TRUE(Logged(r, "子弹：" + std::to_string(c.score) + " --- boss血量：1800"));
  }
}

TEST_F(ScenarioHandoffTest, ThePayoutFollowsTheEatenCount) {
  // The score stays at 1800, just enough to win, so the eaten count is what differs between the
  // cases. The amount and the label are checked apart because they differ: 120 eaten gives 400
  // with "+320", 1013 gives 1013 with "+800".
  const struct {
    int eaten;
    int coinsAmount;
    const char* label;
  } cases[] = {{120, 400, "+320"}, {1013, 1013, "+800"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eaten);
    const RunResult r = Run(IntoTheFight(1800, c.eaten) +
                            R"({"until": {"path": "Canvas/WinPanel", "field": "active", "equals": true}, "timeout": 60}
{"frames": 1}
{"dump": "object", "path": "Canvas/WinPanel"}
{"dump": "object", "path": "Canvas/WinPanel/EarnedCoins"}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = Dumps(r, "object");
    EXPECT_EQ(dumps.at(0)["components"]["CoinsAnimation"]["coinsAmount"], c.coinsAmount);
    EXPECT_EQ(dumps.at(1)["components"]["Text"]["text"], c.label);
  }
}

TEST_F(ScenarioHandoffTest, TheAdvanceCountsUpToLevelElevenAndThenDrawsALevel) {
  // From level 10 the advance is still plain counting: Level becomes 11, BossIndex goes from 0 to
  // 1, and the scene loaded is build index 12, the new level plus one.
  const RunResult ten = Run(R"({"setprefs": {"Level": 10, "BossIndex": 0}}
{"frames": 1}
{"call": {"path": "Thrower", "op": "OnClickNext"}}
{"frames": 1}
{"dump": "prefs"}
{"dump": "scene"}
)",
                            "Boss");
  ASSERT_EQ(ten.status, 0) << ten.err;
  EXPECT_EQ(Dumps(ten, "prefs").at(0)["Level"], 11);
  EXPECT_EQ(Dumps(ten, "prefs").at(0)["BossIndex"], 1);
  EXPECT_EQ(Dumps(ten, "scene").at(0)["buildIndex"], 12);
  EXPECT_TRUE(Logged(ten, "a:11"));

  // At level 11 the next level is drawn instead of counted, so the test checks ranges and then
  // that the log and the loaded scene agree with the drawn value. A draw of 4, for example, must
  // log "b:4" and load build index 5.
  const RunResult eleven = Run(R"({"setprefs": {"Level": 11, "BossIndex": 3}}
{"frames": 1}
{"call": {"path": "Thrower", "op": "OnClickNext"}}
{"frames": 1}
{"dump": "prefs"}
{"dump": "scene"}
)",
                               "Boss");
  ASSERT_EQ(eleven.status, 0) << eleven.err;
  const int drawn = Dumps(eleven, "prefs").at(0)["Level"].get<int>();
  EXPECT_GE(drawn, 0);
  EXPECT_LE(drawn, 9);
  EXPECT_TRUE(Logged(eleven, "b:" + std::to_string(drawn)));
  EXPECT_EQ(Dumps(eleven, "scene").at(0)["buildIndex"], drawn + 1);
  const int boss = Dumps(eleven, "prefs").at(0)["BossIndex"].get<int>();
  EXPECT_GE(boss, 0);
  EXPECT_LE(boss, 3);
}

}  // namespace
}  // namespace Scenario
