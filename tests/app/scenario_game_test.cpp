// The game's first half as a player meets it, driven through the scenario runner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "engine/device/device.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// What one run left behind: the exit status, the printed lines as parsed JSON in their order, and
// the error text. Of picks records by their top-level key, and Played builds on it.
struct Result {
  int status;
  std::vector<json> lines;
  std::string err;
  // The printed records of one kind ("object", "scene", "audio"), in order.
  std::vector<json> Of(const std::string& kind) const {
    std::vector<json> found;
    for (const json& line : lines)
      if (line.contains(kind)) found.push_back(line[kind]);
    return found;
  }
  // Counts how often the clip occurs in the last audio dump, so a script has to dump after the
  // sounds it wants counted. Without an audio dump the result is 0.
  int Played(const std::string& clip) const {
    const std::vector<json> audio = Of("audio");
    int n = 0;
    if (!audio.empty())
      for (const json& c : audio.back()) n += c == clip;
    return n;
  }
};

class ScenarioGameTest : public ::testing::Test {
 protected:
  // Reachability and device steps change static device state, which would otherwise carry over
  // into the next test.
  void TearDown() override { Engine::Device::Reset(); }
  // A given scene name takes precedence; with an empty one the run starts at the build index. The
  // data folder is the fixture's, so several runs in one test share their preferences.
  Result Run(const std::string& script, const std::string& scene = "", int buildIndex = 0) {
    ScenarioOptions options;
    if (!scene.empty())
      options.scene = scene;
    else
      options.buildIndex = buildIndex;
    options.boot.dataDir = data.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(options, out, err);
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) r.lines.push_back(json::parse(line));
    r.err = err.str();
    return r;
  }

  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioGameTest, AFirstLaunchGoesFromTheLoadingSceneToLevelOne) {
  const Result r =
      Run(R"({"until": {"path": "Canvas/LevelText", "field": "Text.text", "equals": "关卡 1"}, "timeout": 5}
{"dump": "scene"}
{"reachable": false}
{"frames": 10}
{"reachable": true}
{"frames": 2}
{"reachable": false}
{"frames": 10}
{"dump": "audio"}
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const json scene = r.Of("scene").at(0);
  EXPECT_EQ(scene["name"], "Level1");
  EXPECT_EQ(scene["buildIndex"], 1);
  // Reachability goes off, on and off again, which makes two losses. Each lasts 10 frames, so a
  // count of 2 also shows that the sound plays once per loss and not on every frame.
  EXPECT_EQ(r.Played("Audio/WifiError"), 2);
  EXPECT_EQ(r.Played("Audio/Music/Park"), 1) << "the park's own track";
}

TEST_F(ScenarioGameTest, SteeringIntoTheTrailEatsAndGrowsAtTheNinthItem) {
  // The pointer goes down at x 500 and moves to 650 with y unchanged, and stays down so that the
  // steering holds while the script waits. The first wait stops at 48, one item short of the
  // growth; the second waits for maxCount to become 450, the sign that it happened.
  const Result r = Run(R"({"frames": 2}
{"click": "Canvas/StartPanel/StartButton"}
{"until": {"path": "GameManager", "field": "GameManager.gameStarted", "equals": true}, "timeout": 1}
{"pointer": "down", "x": 500, "y": 500}
{"frames": 1}
{"pointer": "move", "x": 650, "y": 500}
{"until": {"path": "Player", "field": "ObjectsDetector.attackNum", "equals": 48}, "timeout": 5}
{"dump": "object", "path": "Player"}
{"until": {"path": "Player", "field": "ObjectsDetector.maxCount", "equals": 450}, "timeout": 5}
{"pointer": "up", "x": 650, "y": 500}
{"dump": "object", "path": "Player"}
{"dump": "object", "path": "Player/ItemsCountBox/Fill"}
{"dump": "object", "path": "ItemsManager"}
)",
                       "Level1");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> dumps = r.Of("object");
  ASSERT_EQ(dumps.size(), 4u);
  const json& before = dumps[0]["components"]["ObjectsDetector"];
  EXPECT_EQ(before["itemsCount"], 48.0);
  EXPECT_EQ(dumps[0]["localScale"][0], 1.0);
  const json& after = dumps[1]["components"]["ObjectsDetector"];
  // One more item raises the count from 48 to 54, so it is worth 6. That agrees with the nine
  // names collected below: 9 * 6 = 54.
  EXPECT_EQ(after["itemsCount"], 54.0);
  EXPECT_EQ(after["attackNum"], 54);
  EXPECT_EQ(dumps[1]["localScale"][0], 1.5);
  EXPECT_EQ(dumps[2]["components"]["Image"]["fillAmount"], 1.0);
  const json& eaten = dumps[3]["components"]["ItemsManager"]["collectedItemsName"];
  ASSERT_EQ(eaten.size(), 9u);
  EXPECT_EQ(eaten[0], "Cookie 1");
}

TEST_F(ScenarioGameTest, TheCountdownRunsFromStartAndTimeUpLoadsTheBoss) {
  // The preference is set before the first frame so that the countdown starts from 2.5 seconds
  // instead of a full level's time. The waits have short timeouts, so a countdown that ignored it
  // would fail the run.
  const Result r = Run(R"({"setprefs": {"Time": 2.5}}
{"frames": 1}
{"click": "Canvas/StartPanel/StartButton"}
{"until": {"path": "Timer", "field": "Timer.timerIsRunning", "equals": true}, "timeout": 1}
{"dump": "object", "path": "Canvas/GamePanel/TimerText"}
{"until": {"path": "Canvas/TimeUpPanel", "field": "active", "equals": true}, "timeout": 4}
{"dump": "object", "path": "Canvas/GamePanel/TimerText"}
{"until": {"path": "Main Camera", "field": "Camera.fieldOfView", "equals": 60}, "timeout": 1}
{"seconds": 2.05}
{"dump": "scene"}
)",
                       "Level1");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> dumps = r.Of("object");
  ASSERT_EQ(dumps.size(), 2u);
  // Something under 2.5 seconds is left and the text reads 2, so the display drops the fraction
  // instead of rounding up. The colour checked next is pure red.
  EXPECT_EQ(dumps[0]["components"]["Text"]["text"], "00:02");
  EXPECT_EQ(dumps[0]["components"]["Text"]["color"], json::parse("[1.0, 0.0, 0.0, 1.0]"));
  EXPECT_EQ(dumps[1]["components"]["Text"]["text"], "00:00");
  EXPECT_EQ(r.Of("scene").at(0)["name"], "Boss");
}

TEST_F(ScenarioGameTest, TheDeviceStepPicksTheQualityTier) {
  // The first and third devices have the same ample memory and still get Low, one with vendor
  // 32902 in spite of 8 processors, the other with vendor 4318 and only 4. The second has 8
  // processors and less memory and reaches Mid.
  const struct {
    const char* device;
    const char* tier;
  } cases[] = {
      {R"({"graphicsVendorId": 32902, "processorCount": 8, "graphicsMemoryMB": 8000, "systemMemoryMB": 16000})", "Low"},
      {R"({"graphicsVendorId": 4318, "processorCount": 8, "graphicsMemoryMB": 6000, "systemMemoryMB": 7999})", "Mid"},
      {R"({"graphicsVendorId": 4318, "processorCount": 4, "graphicsMemoryMB": 8000, "systemMemoryMB": 16000})", "Low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // The device step comes before the first frame because the tier is picked during start-up.
    // Each case sets the same four values, so none of them is left from the case before.
    const Result r = Run(std::string("{\"device\": ") + c.device + "}\n{\"frames\": 1}\n{\"dump\": \"scene\"}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    bool logged = false;
    // The tier is logged at error level with its bare name as the text. Level and text must match
    // on the same line, or an unrelated message could satisfy the check.
    for (const json& line : r.Of("log")) logged |= line["level"] == "error" && line["text"] == c.tier;
    EXPECT_TRUE(logged);
    const json quality = r.Of("scene").at(0)["quality"];
    EXPECT_EQ(quality["antiAliasing"], std::string(c.tier) == "Mid" ? 2 : 0);
    EXPECT_EQ(quality["shadows"], std::string(c.tier) == "Mid" ? "HardOnly" : "Disable");
  }
}

TEST_F(ScenarioGameTest, AnUntilThatNeverComesTrueFailsWithTheLastValue) {
  // The field holds a boolean and is compared with a string, so the wait can only time out. That
  // gives status 1, and the message shows the expected value as JSON with its quotes next to the
  // last value seen.
  const Result r = Run(R"({"until": {"path": "Loading", "field": "Loading.isLoad", "equals": "yes"}, "timeout": 0.5}
)");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find("script line 1: until: Loading Loading.isLoad did not become \"yes\" within 0.5 s (it is false)"),
      std::string::npos)
      << r.err;
  // Here the field lacks its type name, so the step itself is malformed. It is refused with status
  // 2, which keeps a faulty script apart from a condition that was not met.
  const Result bad = Run(R"({"until": {"path": "Loading", "field": "isLoad", "equals": true}, "timeout": 1}
)");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("\"field\" must be \"Type.field\" or \"active\""), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace Scenario
