// What the runner's dumps show beyond fields: rotations, materials, animator
// triggers, the frame rate, toasts and alerts; and the steps that steer the
// platform stand-in and the start-up gates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/device.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "tests/app/scenario_run.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// Ends in a newline, so the next step can be appended directly. Waiting for the level label
// instead of a fixed time lets a script go on as soon as the loading scene has led into the level.
constexpr const char* kIntoLevelOne =
    R"({"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 1"}, "timeout": 5}
)";

class ScenarioDumpTest : public ::testing::Test {
 protected:
  // Device state and this setting are static and outlive a test. Without the reset, the test that
  // switches the setting off would change the start-up of the tests after it.
  void TearDown() override {
    Engine::Device::Reset();
    ZembraSDK::ZBEditorConfig::IsEnterGameNoData = true;
  }
  // A scene name wins over the build index; with an empty name the run begins at the index, by
  // default 0, the loading scene.
  RunResult Run(const std::string& script, const std::string& scene = "", int buildIndex = 0,
                const std::string& sdk = "android") {
    ScenarioOptions options;
    options.boot.sdk = sdk;
    if (!scene.empty())
      options.scene = scene;
    else
      options.buildIndex = buildIndex;
    options.boot.dataDir = data.Path();
    return RunScript(options, script, dir);
  }
  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioDumpTest, ObjectDumpsShowRotationMaterialAndTheFrameRate) {
  const RunResult r = Run(R"({"frames": 1}
{"dump": "object", "path": "Spinner"}
{"seconds": 0.5}
{"dump": "object", "path": "Spinner"}
{"dump": "scene"}
)",
                          "Level1");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dumps = Dumps(r, "object");
  // The dumps are half a second apart, so at 60 degrees a second the y angles differ by 60 * 0.5 =
  // 30, whatever the angle at the first dump was.
  const float before = dumps.at(0)["rotation"][1].get<float>();
  const float after = dumps.at(1)["rotation"][1].get<float>();
  // The spinner turns 60 degrees a second about y, and only about y.
  EXPECT_NEAR(after - before, 30.0f, 0.01f);
  EXPECT_EQ(dumps.at(1)["rotation"][0], 0.0);
  // Spinner is addressed without a parent, so its local and world rotations have to agree.
  EXPECT_EQ(dumps.at(1)["localRotation"], dumps.at(1)["rotation"]);
  const json material = dumps.at(0)["material"];
  EXPECT_EQ(material["color"], json::parse("[0.85, 0.3, 0.3, 1.0]"));
  EXPECT_EQ(material["transparent"], false);
  EXPECT_EQ(Dumps(r, "scene").at(0)["targetFrameRate"], 60);
}

TEST_F(ScenarioDumpTest, TheBossAnimatorListsTheHitsItTook) {
  // The level is not played through: six item names are put into ItemsManager and the boss scene
  // is loaded by a direct call. The first boss dump comes before the throw, the second once the
  // win panel is up.
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"frames": 2}
{"set": {"path": "ItemsManager", "field": "ItemsManager.collectedItemsName", "value": ["a", "b", "c", "d", "e", "f"]}}
{"call": {"path": "Timer", "op": "LoadBossScene"}}
{"frames": 2}
{"set": {"path": "GameLoader", "field": "GameLoader.attackNun", "value": 1800}}
{"dump": "object", "path": "BossManager/Boss"}
{"call": {"path": "Thrower", "op": "StartThrow"}}
{"until": {"path": "Canvas/WinPanel", "field": "active", "equals": true}, "timeout": 30}
{"dump": "object", "path": "BossManager/Boss"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dumps = Dumps(r, "object");
  EXPECT_EQ(dumps.at(0)["animator"]["triggers"], json::array());
  const json triggers = dumps.at(1)["animator"]["triggers"];
  // The loop below would pass on an empty list, so at least one hit is demanded first. The number
  // of hits is left open.
  ASSERT_FALSE(triggers.empty());
  for (const json& t : triggers) EXPECT_EQ(t, "TakeDamage");
}

TEST_F(ScenarioDumpTest, ADeclinedVideoShowsItsToastAndTheNextOneIsGrantedAgain) {
  // The decline holds for one video only: the second call comes with no new reward step and is
  // paid.
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"dump": "alerts"}
{"reward": "decline"}
{"call": {"path": "GameManager", "op": "ShowRewardVideo"}}
{"frames": 5}
{"dump": "alerts"}
{"seconds": 1.2}
{"dump": "alerts"}
{"dump": "prefs"}
{"seconds": 3}
{"call": {"path": "GameManager", "op": "ShowRewardVideo"}}
{"seconds": 1.2}
{"dump": "alerts"}
{"dump": "prefs"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto alerts = Dumps(r, "alerts");
  // In order: nothing yet, the loading notice five frames after the request, the failure toast 1.2
  // seconds later, and nothing after the granted video.
  ASSERT_EQ(alerts.size(), 4u);
  EXPECT_EQ(alerts[0], json::array());
  ASSERT_EQ(alerts[1].size(), 1u);
  EXPECT_EQ(alerts[1][0]["kind"], "loading");
  ASSERT_EQ(alerts[2].size(), 1u);
  EXPECT_EQ(alerts[2][0]["kind"], "toast");
  EXPECT_EQ(alerts[2][0]["path"], "AlertCanvas/CW_Alert");
  EXPECT_EQ(alerts[2][0]["text"], "视频播放失败");
  // The default of 0 is needed because the key may not be stored before the first payment.
  EXPECT_EQ(Dumps(r, "prefs").at(0).value("MoneyAmount", 0), 0);
  EXPECT_EQ(alerts[3], json::array()) << alerts[3];
  // Exactly 2000 means that one of the two videos paid; two payments would give 4000.
  EXPECT_EQ(Dumps(r, "prefs").at(1)["MoneyAmount"], 2000);
}

// The desktop SDK asks for a video with a message box: listed with its asset and text while open.
TEST_F(ScenarioDumpTest, AMessageBoxIsListedWithItsTextUntilItIsAnswered) {
  const RunResult r = Run(std::string(kIntoLevelOne) + R"({"frames": 2}
{"call": {"path": "GameManager", "op": "ShowRewardVideo"}}
{"frames": 5}
{"dump": "alerts"}
{"dialog": "OK"}
{"seconds": 1}
{"dump": "alerts"}
{"dump": "prefs"}
)",
                          "", 0, "editor");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto alerts = Dumps(r, "alerts");
  ASSERT_EQ(alerts.size(), 2u);
  // The dump may hold other kinds of entries, so the box is searched for by kind. The flag is
  // needed because the checks inside the loop would be skipped if no box were listed.
  bool box = false;
  for (const json& alert : alerts[0])
    if (alert["kind"] == "alert") {
      box = true;
      EXPECT_EQ(alert["path"], "AlertCanvas/CW_LSAlertOK");
      EXPECT_EQ(alert["asset"], "Prefabs/CW_LSAlertOK");
      EXPECT_EQ(alert["text"], "show reward ad");
    }
  EXPECT_TRUE(box) << alerts[0];
  // Only entries of kind "alert" must be gone; a toast or loading notice may still be listed.
  for (const json& alert : alerts[1]) EXPECT_NE(alert["kind"], "alert") << alerts[1];
  EXPECT_EQ(Dumps(r, "prefs").at(0)["MoneyAmount"], 2000);
}

TEST_F(ScenarioDumpTest, WithoutEnteringOnNoDataTheChainStopsAtTheOnlineData) {
  // The setting is the first step, so it takes effect before start-up gets as far as the online
  // data.
  const RunResult r = Run(R"({"settings": {"ZBEditorConfig.IsEnterGameNoData": false}}
{"seconds": 1}
{"dump": "alerts"}
{"dump": "prefs"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  bool failed = false;
  // Only the start of the text is compared, since the log line goes on with details after "fail".
  for (const json& log : Dumps(r, "log"))
    failed |= log["text"].get<std::string>().starts_with("ZBSDK.InitOnlineData.fail ");
  EXPECT_TRUE(failed);
  // The chain ended before its end step counted the login.
  EXPECT_FALSE(Dumps(r, "prefs").at(0).contains("zb_login_times"));
}

TEST_F(ScenarioDumpTest, EnteringWithoutOnlineDataRunsTheChainToItsEnd) {
  const RunResult r = Run(R"({"settings": {"ZBEditorConfig.IsEnterGameNoData": true}}
{"seconds": 1}
{"dump": "prefs"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // The data folder is new for each test, so the first finished start-up leaves a count of exactly
  // 1. In the test above, where the chain stops early, the key is missing.
  EXPECT_EQ(Dumps(r, "prefs").at(0)["zb_login_times"], 1);
}

}  // namespace
}  // namespace Scenario
