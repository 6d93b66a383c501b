// The runner's click is a finger's tap: it lands on whatever is on top.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/scenario_run.h"

namespace Scenario {
namespace {

TEST(ScenarioClick, AClickGoesThroughThePointerAndAPressStraightToTheButton) {
  const std::string first = "{\"frames\": 1}\n";
  const std::string shopOpen = first + R"({"press": "Canvas/StartPanel/ShopButton"})" + "\n{\"frames\": 5}\n";
  const std::string started =
      R"({"until": {"path": "Canvas/GamePanel", "field": "active", "equals": true}, "timeout": 1})"
      "\n";
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* err;  // a part of the error, when it fails
  };
  const Case cases[] = {
      {"an uncovered button", first + R"({"click": "Canvas/StartPanel/StartButton"})" + "\n" + started, 0, ""},
      {"a button under the open shop", shopOpen + R"({"click": "Canvas/StartPanel/StartButton"})" + "\n", 1,
       "click: \"Canvas/StartPanel/StartButton\" is covered: a press at (960, 260) goes to \"Canvas/ShopPanel"},
      {"a press under the open shop", shopOpen + R"({"press": "Canvas/StartPanel/StartButton"})" + "\n" + started, 0,
       ""},
      {"an inactive button", first + R"({"click": "Canvas/WinPanel/NextButton"})" + "\n", 1,
       "click: \"Canvas/WinPanel/NextButton\" is not active"},
      {"no object there", first + R"({"click": "Canvas/NoSuchButton"})" + "\n", 2,
       "click: no object at \"Canvas/NoSuchButton\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir data, dir;
    ScenarioOptions options;
    options.scene = "Level1";
    options.dataDir = data.Path();
    const RunResult r = RunScript(options, c.script, dir);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace Scenario
