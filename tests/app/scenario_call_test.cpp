// The call and set steps: operations nothing in the scenes reaches, and the
// hand-offs a script sets up instead of playing to them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "tests/app/scenario_run.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// From the loading scene into level 1, as a first launch.
constexpr const char* kIntoLevelOne =
    R"({"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 1"}, "timeout": 5}
)";

// Every Run of one test gets the same data folder, so a later run starts from what the earlier
// ones left there. Scripts that depend on stored progress set it themselves first.
class ScenarioCallTest : public ::testing::Test {
 protected:
  // The device state is static and would outlive the test, so it is put back even when an
  // assertion ends the test early.
  void TearDown() override { Engine::Device::Reset(); }
  RunResult Run(const std::string& script, const std::string& scene = "", int buildIndex = 0) {
    return RunFromScene(script, scene, buildIndex, data.Path(), dir);
  }
  // The index counts the object dumps alone, in script order. A dump that was never written makes
  // at() throw, which fails the test instead of reading as inactive.
  static bool Active(const RunResult& r, size_t dump) { return Dumps(r, "object").at(dump)["active"] == true; }
  // Counts how often a clip appears in the last audio dump; a run without such a dump counts as 0.
  static int Played(const RunResult& r, const std::string& clip) {
    const auto audio = Dumps(r, "audio");
    int n = 0;
    if (!audio.empty())
      for (const json& c : audio.back()) n += c == clip;
    return n;
  }

  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

// The level number is written straight into the field, so the border can be tested without playing
// ten levels: 9 still gets the win panel, 10 is the first to get the other one.
TEST_F(ScenarioCallTest, InvokeWinGameShowsTheWinPanelUpToLevelNineAndComingSoonFromTen) {
  const struct {
    int level;
    bool win, soon;
  } cases[] = {{0, true, false}, {9, true, false}, {10, false, true}, {11, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const RunResult r = Run(std::string(kIntoLevelOne) +
                            R"({"set": {"path": "GameManager", "field": "GameManager.currentLevelno", "value": )" +
                            std::to_string(c.level) + R"(}}
{"call": {"path": "GameManager", "op": "InvokeWinGame", "args": []}}
{"frames": 1}
{"dump": "object", "path": "Canvas/WinPanel"}
{"dump": "object", "path": "Canvas/CommingSoonPanel"}
{"dump": "audio"}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Logged(r, "Win"));
    // The object dumps come in script order, the win panel first. Both panels are checked in each
    // case, so showing the two together would fail as well.
    EXPECT_EQ(Active(r, 0), c.win);
    EXPECT_EQ(Active(r, 1), c.soon);
    EXPECT_EQ(Played(r, "Audio/Win"), 1);
  }
}

// The two dumps lie on either side of the one-second mark, at 0.95 and at 1.05 seconds after the
// call.
TEST_F(ScenarioCallTest, WinShowsItsPanelAfterOneSecond) {
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"call": {"path": "GameManager", "op": "Win"}}
{"seconds": 0.95}
{"dump": "object", "path": "Canvas/WinPanel"}
{"seconds": 0.1}
{"dump": "object", "path": "Canvas/WinPanel"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Active(r, 0));
  EXPECT_TRUE(Active(r, 1));
}

// The stored level runs one behind the build index: the run starts at index 4 with Level 3, and
// Next must lead to index 5 with Level 4.
TEST_F(ScenarioCallTest, NextStoresTheLevelAndDropsTheUpgradeKeysReloadKeepsThem) {
  const std::string upgrades =
      R"({"setprefs": {"Level": 3, "Size": 1.5, "Time": 80.0, "SizeMax": "", "TimeMax": "", "SizePrice": 400, "TimePrice": 400}}
{"frames": 1}
)";
  const RunResult next = Run(upgrades + R"({"call": {"path": "GameManager", "op": "Next"}}
{"frames": 1}
{"dump": "scene"}
{"dump": "prefs"}
)",
                             "", 4);
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(Dumps(next, "scene").at(0)["buildIndex"], 5);
  const json prefs = Dumps(next, "prefs").at(0);
  EXPECT_EQ(prefs["Level"], 4);
  for (const char* key : {"Size", "Time", "SizeMax", "TimeMax", "SizePrice", "TimePrice"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(prefs.contains(key));
  }
  // This run uses the folder in which Next has just stored Level 4 and removed the upgrade keys.
  // The script therefore writes the whole set again before it calls Reload, or there would be
  // nothing to keep.
  const RunResult reload = Run(upgrades + R"({"call": {"path": "GameManager", "op": "Reload"}}
{"frames": 1}
{"dump": "scene"}
{"dump": "prefs"}
)",
                               "", 4);
  ASSERT_EQ(reload.status, 0) << reload.err;
  EXPECT_EQ(Dumps(reload, "scene").at(0)["buildIndex"], 4);
  const json kept = Dumps(reload, "prefs").at(0);
  EXPECT_EQ(kept["Level"], 3);
  EXPECT_EQ(kept["SizePrice"], 400);
  EXPECT_EQ(kept["SizeMax"], "");
}

// The wipe takes in settings as well as progress, which is why a switch key is stored next to the
// level and the money. The run starts at build index 3, so arriving at index 0 proves the scene
// change.
TEST_F(ScenarioCallTest, HomeWipesTheStoreAndReturnsToTheLoadingScene) {
  const RunResult r = Run(R"({"setprefs": {"Level": 2, "MoneyAmount": 2500, "zb_switchBGMKey": 1}}
{"frames": 1}
{"call": {"path": "GameManager", "op": "Home"}}
{"frames": 1}
{"dump": "scene"}
{"dump": "prefs"}
)",
                          "", 3);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Dumps(r, "scene").at(0)["buildIndex"], 0);
  const json prefs = Dumps(r, "prefs").at(0);
  EXPECT_FALSE(prefs.contains("Level"));
  EXPECT_FALSE(prefs.contains("MoneyAmount"));
  EXPECT_FALSE(prefs.contains("zb_switchBGMKey"));
}

TEST_F(ScenarioCallTest, SceneButtonsOfTheGameAndTheMenuPlayClickAndDoWhatTheySay) {
  // GameManager and MenuManager sit on the same object and both offer OpenScene, so the script
  // puts the component's name before the operation to say which one it means.
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"call": {"path": "GameManager", "op": "SoundToggle"}}
{"call": {"path": "GameManager", "op": "MenuManager.RateUs"}}
{"call": {"path": "GameManager", "op": "MoreGames"}}
{"call": {"path": "GameManager", "op": "CaptureScreenshot"}}
{"frames": 1}
{"dump": "audio"}
{"call": {"path": "GameManager", "op": "MenuManager.OpenScene", "args": [2]}}
{"frames": 1}
{"dump": "scene"}
{"call": {"path": "GameManager", "op": "GameManager.OpenScene", "args": [3]}}
{"frames": 1}
{"dump": "scene"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // Four operations are called before the audio dump but three clicks are expected, so one of them
  // makes no click sound.
  EXPECT_EQ(Played(r, "Audio/Click"), 3);
  // The text after the prefix is where the picture was saved, which differs from run to run, so
  // the start of the line alone is compared.
  bool saved = false;
  for (const json& log : Dumps(r, "log"))
    saved |= log["text"].get<std::string>().starts_with("Screenshot captured and saved to: ");
  EXPECT_TRUE(saved);
  EXPECT_EQ(Dumps(r, "scene").at(0)["buildIndex"], 2);
  EXPECT_EQ(Dumps(r, "scene").at(1)["buildIndex"], 3);
}

// The payout follows the number of eaten items but never falls below 1000: 10 and 999 items both
// give 1000, while 1200 items give 1200. The label shows four fifths of the amount, so 1000 reads
// +800 and 1200 reads +960.
TEST_F(ScenarioCallTest, TheBonusLevelsWinPanelPaysAtLeastAThousand) {
  const struct {
    int eaten;
    int coinsAmount;
    const char* label;
  } cases[] = {{10, 1000, "+800"}, {999, 1000, "+800"}, {1200, 1200, "+960"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eaten);
    // The items are not eaten in play; a list with one name for each is put into the manager's
    // field, numbered so that no two names are equal.
    json names = json::array();
    for (int i = 0; i < c.eaten; ++i) names.push_back("Cookie " + std::to_string(i + 1));
    // Level 5 is the bonus level: its win panel carries the payout.
    const RunResult r = Run(R"({"setprefs": {"Level": 5}}
{"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 6"}, "timeout": 5}
{"frames": 1}
{"set": {"path": "ItemsManager", "field": "ItemsManager.collectedItemsName", "value": )" +
                            names.dump() + R"(}}
{"call": {"path": "GameManager", "op": "Win"}}
{"seconds": 1.2}
{"dump": "object", "path": "Canvas/WinPanel"}
{"dump": "object", "path": "Canvas/WinPanel/EarnedCoins"}
)");
    // The script waits 1.2 seconds after Win because the panel appears only after one second; a
    // dump taken sooner would find it inactive.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = Dumps(r, "object");
    EXPECT_EQ(dumps.at(0)["active"], true);
    EXPECT_EQ(dumps.at(0)["components"]["CoinsAnimation"]["coinsAmount"], c.coinsAmount);
    EXPECT_EQ(dumps.at(1)["components"]["Text"]["text"], c.label);
  }
}

// Compares the store before and after the video instead of expecting fixed amounts. On a first
// launch the keys may be absent, and absent counts as 0 on both sides.
TEST_F(ScenarioCallTest, TheMenusVideoGrantsNothing) {
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"frames": 1}
{"dump": "prefs"}
{"call": {"path": "GameManager", "op": "MenuManager.ShowRewardVideo"}}
{"seconds": 1.5}
{"dump": "prefs"}
{"dump": "audio"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto prefs = Dumps(r, "prefs");
  EXPECT_EQ(prefs.at(1).value("MoneyAmount", 0), prefs.at(0).value("MoneyAmount", 0));
  // The video was shown: the SDK counted it.
  EXPECT_EQ(prefs.at(1).value("zb_show_reward_times", 0), prefs.at(0).value("zb_show_reward_times", 0) + 1);
  EXPECT_EQ(Played(r, "Audio/Click"), 1);
}

TEST_F(ScenarioCallTest, ASecondSdkInitStartsNoSecondChain) {
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"dump": "scene"}
{"call": {"path": "Loading", "op": "Init"}}
{"frames": 30}
{"dump": "scene"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // Counts the root objects of one name, since a second chain would show as a duplicate root and
  // not as a missing one.
  const auto count = [](const json& scene, const std::string& name) {
    int n = 0;
    for (const json& root : scene["roots"]) n += root == name;
    return n;
  };
  // The count must be 1 before the extra Init too. The 30 frames between the dumps give a second
  // chain time to create its objects.
  const json before = Dumps(r, "scene").at(0), after = Dumps(r, "scene").at(1);
  for (const char* root : {"ZembraSDK", "GameLoader", "androidReceiverObj"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(count(before, root), 1);
    EXPECT_EQ(count(after, root), 1);
  }
}

// Each bad call must end the run with status 2 and an error that names the cause. Operation,
// object, argument count and argument type are all checked, and a number such as 3e10 is refused
// because it does not fit an int.
TEST_F(ScenarioCallTest, ACallThatCannotRunIsAMalformedLine) {
  const struct {
    const char* name;
    const char* line;
    const char* error;
  } cases[] = {
      {"unknown operation", R"({"call": {"path": "GameManager", "op": "Lose"}})",
       "script line 2: call: \"GameManager\" has no operation \"Lose\""},
      {"operation of another type", R"({"call": {"path": "GameManager", "op": "Timer.StartTimer"}})",
       "has no operation \"Timer.StartTimer\""},
      {"no object", R"({"call": {"path": "Nowhere", "op": "Win"}})", "call: no object at \"Nowhere\""},
      {"text for an int", R"({"call": {"path": "GameManager", "op": "OpenScene", "args": ["2"]}})",
       "OpenScene(int): argument 1: expected a number"},
      {"a fraction too big", R"({"call": {"path": "GameManager", "op": "OpenScene", "args": [3e10]}})",
       "argument 1: expected an integer from"},
      {"missing argument", R"({"call": {"path": "GameManager", "op": "OpenScene"}})", "takes 1 argument, got 0"},
      {"extra argument", R"({"call": {"path": "GameManager", "op": "Win", "args": [1]}})",
       "Win(): takes 0 arguments, got 1"},
      {"args not a list", R"({"call": {"path": "GameManager", "op": "Win", "args": 1}})", "must be an array"},
      {"no op", R"({"call": {"path": "GameManager"}})", "\"call\" needs a string \"path\" and a string \"op\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading frame step makes the bad call the second line, as the first row's message
    // expects. The dump after it must leave no output, which shows that the script stops at the
    // bad line.
    const RunResult r = Run(std::string("{\"frames\": 1}\n") + c.line + "\n{\"dump\": \"scene\"}\n", "Level1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_TRUE(Dumps(r, "scene").empty());
  }
}

// One good script sets a number, a flag and an object reference, then the table tries values that
// each field must refuse. The name "active" stands without a component because it belongs to the
// object itself.
TEST_F(ScenarioCallTest, SetWritesThroughTheFieldCodecsWithTheirChecks) {
  const RunResult r = Run(R"({"frames": 1}
{"set": {"path": "Timer", "field": "Timer.maxTimeInSeconds", "value": 12.5}}
{"set": {"path": "Canvas/WinPanel", "field": "active", "value": true}}
{"set": {"path": "GameManager", "field": "GameManager.timer", "value": {"object": "Timer"}}}
{"dump": "object", "path": "Timer"}
{"dump": "object", "path": "Canvas/WinPanel"}
)",
                          "Level1");
  ASSERT_EQ(r.status, 0) << r.err;
  // 12.5 has an exact binary form, so it comes back equal even after being stored as a float.
  EXPECT_EQ(Dumps(r, "object").at(0)["components"]["Timer"]["maxTimeInSeconds"], 12.5);
  EXPECT_TRUE(Active(r, 1));

  // 3000000000 is above the int limit of 2147483647, and 1e300 is finite as a double but too large
  // for a float. Both must be refused, not wrapped or turned into infinity.
  const struct {
    const char* name;
    const char* line;
    const char* error;
  } bad[] = {
      {"int out of range",
       R"({"set": {"path": "GameManager", "field": "GameManager.currentLevelno", "value": 3000000000}})",
       "expected an integer from -2147483648 to 2147483647"},
      {"infinite float", R"({"set": {"path": "Timer", "field": "Timer.maxTimeInSeconds", "value": 1e300}})",
       "expected a finite number"},
      {"unknown field", R"({"set": {"path": "Timer", "field": "Timer.speed", "value": 1}})",
       "Timer has no field \"speed\""},
      {"unknown component", R"({"set": {"path": "Timer", "field": "Boss.health", "value": 1}})",
       "\"Timer\" has no component Boss"},
      {"reference to nothing",
       R"({"set": {"path": "GameManager", "field": "GameManager.timer", "value": {"object": "Nowhere"}}})",
       "no object at \"Nowhere\""},
      {"list with a number",
       R"({"set": {"path": "ItemsManager", "field": "ItemsManager.collectedItemsName", "value": ["a", 1]}})",
       "expected"},
      {"active as text", R"({"set": {"path": "Timer", "field": "active", "value": "yes"}})", "must be true or false"},
      {"no value", R"({"set": {"path": "Timer", "field": "Timer.maxTimeInSeconds"}})", "and \"value\""},
  };
  // A malformed line ends its script, so every bad value needs a run of its own.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const RunResult failed = Run(std::string("{\"frames\": 1}\n") + c.line + "\n", "Level1");
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find(c.error), std::string::npos) << failed.err;
  }
}

}  // namespace
}  // namespace Scenario
