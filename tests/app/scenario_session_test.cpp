// The session step a recorded script begins with: it names the run's start and
// runs the wall clock on with the frames.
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

class ScenarioSessionTest : public ::testing::Test {
 protected:
  // The device clock is still readable after a run, which the first test relies on, so it has to
  // be reset before another test starts.
  void TearDown() override { Engine::Device::Reset(); }
  // The fixture sets a build index and no scene name, so a scene other than the one at index 0 can
  // come from the session step alone.
  RunResult Run(const std::string& script) {
    ScenarioOptions options;
    options.buildIndex = 0;  // what `eater run` picks without a scene; the session's own wins
    options.boot.dataDir = data.Path();
    return RunScript(options, script, dir);
  }
  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioSessionTest, TheSessionNamesTheSceneAndItsClockRunsWithTheFrames) {
  // 2027-01-02 03:04:05.000 UTC.
  const RunResult r = Run(R"(# a recorded session
{"session": {"seed": 3, "dt": 0.5, "scene": "Level2", "clock": 1798859045000}}
{"frames": 4}
{"dump": "scene"}
{"dump": "prefs"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // Level2 is named nowhere but in the session step, so this shows that it overrides the build
  // index from the options.
  EXPECT_EQ(Dumps(r, "scene").at(0)["name"], "Level2");
  // Four frames of half a second: the clock reads two seconds on.
  EXPECT_EQ(Engine::Device::Now().time_since_epoch().count(), 1798859047000);
}

TEST_F(ScenarioSessionTest, ASessionStepThatIsNotFirstOrNamesItsStartBadlyIsMalformed) {
  // Each script breaks one rule and is otherwise well formed, so the error can be tied to that
  // rule. The first has a valid session in second place. The others leave out a required field or
  // give one a bad value, such as a seed of -1, a dt of 2, a clock given as text or a backend
  // given as an address.
  const struct {
    const char* name;
    const char* script;
    const char* error;
  } cases[] = {
      {"not first",
       "{\"frames\": 1}\n{\"session\": {\"seed\": 1, \"dt\": 0.1, \"scene\": \"Loading\", \"clock\": 0}}\n",
       "a session step must be the script's first"},
      {"negative seed", "{\"session\": {\"seed\": -1, \"dt\": 0.1, \"scene\": \"Loading\", \"clock\": 0}}\n",
       "\"seed\" must be a whole number"},
      {"no frame step", "{\"session\": {\"seed\": 1, \"scene\": \"Loading\", \"clock\": 0}}\n", "\"dt\" must be"},
      {"a step of two seconds", "{\"session\": {\"seed\": 1, \"dt\": 2, \"scene\": \"Loading\", \"clock\": 0}}\n",
       "\"dt\" must be"},
      {"no scene", "{\"session\": {\"seed\": 1, \"dt\": 0.1, \"clock\": 0}}\n", "\"scene\" must be"},
      {"unknown scene", "{\"session\": {\"seed\": 1, \"dt\": 0.1, \"scene\": \"Nowhere\", \"clock\": 0}}\n",
       "no scene named \"Nowhere\""},
      {"clock as text", "{\"session\": {\"seed\": 1, \"dt\": 0.1, \"scene\": \"Loading\", \"clock\": \"now\"}}\n",
       "\"clock\" must be"},
      {"unknown platform",
       "{\"session\": {\"seed\": 1, \"dt\": 0.1, \"scene\": \"Loading\", \"clock\": 0, \"sdk\": \"ios\"}}\n",
       "\"sdk\" must be"},
      {"a backend address",
       "{\"session\": {\"seed\": 1, \"dt\": 0.1, \"scene\": \"Loading\", \"clock\": 0, \"backend\": \"http://x\"}}\n",
       "\"backend\" must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = Run(c.script);
    // The status is 2 for a bad field as well as for a scene that does not exist, so the message
    // fragment is what identifies the case.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace Scenario
