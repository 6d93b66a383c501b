// A dialog opened from a panel that pauses the game, tapped as a finger would.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/scenario_run.h"

namespace Scenario {
namespace {

nlohmann::json LastPref(const RunResult& r, const std::string& key) {
  const auto prefs = Dumps(r, "prefs");
  return prefs.empty() || !prefs.back().contains(key) ? nlohmann::json() : prefs.back()[key];
}

// The settings panel holds the time scale at 0; the consent dialog it opens
// still grows in, takes the OK, and leaves the panel's Close working.
TEST(ScenarioPausedDialog, TheConsentDialogOfTheSettingsPanelAnswersAndTheCloseButtonWorks) {
  Testing::TempDir data, dir;
  ScenarioOptions options;
  options.scene = "Loading";
  options.boot.dataDir = data.Path();
  const RunResult r = RunScript(options, R"(
{"until": {"path": "Canvas/StartPanel/StartButton", "field": "active", "equals": true}, "timeout": 10}
{"frames": 1}
{"click": "Canvas/StartPanel/StartButton"}
{"frames": 2}
{"press": "Canvas/GamePanel/SettingButton"}
{"seconds": 1}
{"click": "Canvas/SettingPanel/PrivacyButton"}
{"seconds": 1}
{"dump": "dialogs"}
{"dump": "prefs"}
{"dialog": "OK"}
{"seconds": 1}
{"dump": "dialogs"}
{"dump": "prefs"}
{"click": "Canvas/SettingPanel/CloseButton"}
{"frames": 2}
{"dump": "object", "path": "Canvas/SettingPanel"}
)",
                                dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dialogs = Dumps(r, "dialogs");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0], nlohmann::json::array({"SDKPrefabs/Privacy/PrivacyLSPanel"}));
  EXPECT_TRUE(dialogs[1].empty()) << dialogs[1].dump();
  const auto prefs = Dumps(r, "prefs");
  ASSERT_EQ(prefs.size(), 2u);
  EXPECT_FALSE(prefs[0].contains("zb_isPrivacy")) << "only the OK stores the consent";
  EXPECT_EQ(LastPref(r, "zb_isPrivacy"), 1);
  const auto panel = Dumps(r, "object");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0]["active"], false) << "Close hid the panel";
}

}  // namespace
}  // namespace Scenario
