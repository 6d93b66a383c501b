// The age-rating mark the game shows on the loading screen and the start panel:
// tapped as a player would, it opens the age notice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/device.h"
#include "tests/app/scenario_run.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

TEST(ScenarioAgeMark, TappingTheMarkOnTheLoadingScreenAndTheStartPanelOpensTheAgeNotice) {
  Testing::TempDir data, dir;
  ScenarioOptions options;
  options.buildIndex = 0;
  options.boot.dataDir = data.Path();
  const RunResult r = RunScript(options, R"({"frames": 2}
{"dump": "object", "path": "AgeCanvas/AgeMark/Mark"}
{"click": "AgeCanvas/AgeMark/Mark"}
{"frames": 2}
{"dump": "dialogs"}
{"dialog": "Cancel"}
{"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 1"}, "timeout": 5}
{"frames": 1}
{"dump": "dialogs"}
{"dump": "scene"}
{"dump": "object", "path": "Canvas/StartPanel/AgeMark/Mark"}
{"click": "Canvas/StartPanel/AgeMark/Mark"}
{"frames": 2}
{"dump": "dialogs"}
)",
                                dir);
  Engine::Device::Reset();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto marks = Dumps(r, "object");
  for (const json& mark : marks) {
    SCOPED_TRACE(mark.dump());
    EXPECT_EQ(mark["active"], true);
    EXPECT_EQ(mark["components"]["Image"]["sprite"], "SDKTextures/Language/English/age16");
  }
  const auto dialogs = Dumps(r, "dialogs");
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0], json::parse(R"(["SDKPrefabs/Age/AgeLSPanel"])"));
  EXPECT_EQ(dialogs[1], json::array());
  EXPECT_EQ(dialogs[2], json::parse(R"(["SDKPrefabs/Age/AgeLSPanel"])"));
  // The loading screen's mark goes with its scene; the loading object that stays keeps no button.
  // Kept by name: a range-for over a member of a temporary would read freed memory.
  const auto scenes = Dumps(r, "scene");
  ASSERT_FALSE(scenes.empty());
  for (const json& root : scenes.at(0)["roots"]) EXPECT_NE(root, "AgeCanvas");
}

}  // namespace
}  // namespace Scenario
