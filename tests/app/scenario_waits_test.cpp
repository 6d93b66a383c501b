// The runner's waits run exactly the frames they say: the scene dump counts them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/scenario_run.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

TEST(ScenarioWaits, FramesSecondsAndUntilRunExactlyTheFramesTheyName) {
  Testing::TempDir data, dir;
  ScenarioOptions options;
  options.scene = "Sandbox";
  options.boot.dataDir = data.Path();
  options.boot.dt = 0.25f;
  // Each dump follows one wait; the frame it shows is the sum so far.
  const RunResult r = RunScript(options, R"({"frames": 0}
{"dump": "scene"}
{"frames": 1}
{"dump": "scene"}
{"frames": 7}
{"dump": "scene"}
{"seconds": 0}
{"dump": "scene"}
{"seconds": 1}
{"dump": "scene"}
{"seconds": 0.3}
{"dump": "scene"}
{"until": {"path": "Player", "field": "active", "equals": true}, "timeout": 5}
{"dump": "scene"}
)",
                                dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto scenes = Dumps(r, "scene");
  // 0.3 s at 0.25 s a frame takes two frames: a wait never ends short.
  const int expected[] = {0, 1, 8, 8, 12, 14, 14};
  ASSERT_EQ(scenes.size(), std::size(expected));
  for (size_t i = 0; i < scenes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(scenes[i]["frame"], expected[i]);
    EXPECT_DOUBLE_EQ(scenes[i]["time"].get<double>(), expected[i] * 0.25);
  }
}

}  // namespace
}  // namespace Scenario
