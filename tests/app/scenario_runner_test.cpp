/*
 * Drives the scenario runner through short scripts and checks its exit status, its printed JSON
 * lines and its error text. The fixture writes the script to a temporary file, runs it against a
 * temporary data directory and splits the output into lines, which the tests match as text or
 * parse again. The cases cover dumps and logs, malformed input, an unknown scene, pointer input
 * that moves an object, the order of start-up logs, and a click on a button in a scene written by
 * the test.
 */
#include "app/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/scene/field_codec.h"
#include "tests/framework/framework_startup_lines.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_registration.h"

namespace Scenario {
namespace {

// A click target whose count shows in an object dump.
class ClickCounter : public Engine::Component {
 public:
  int count = 0;
  void Count() { ++count; }
};
// Registering the field lets object dumps show count, and registering the operation lets a
// button's onClick in a scene file call Count by name.
const Testing::TestRegistration<ClickCounter> clickCounter{
    "ClickCounter", {Engine::Field("count", &ClickCounter::count)}, {Engine::Operation("Count", &ClickCounter::Count)}};

// The lines are kept as raw text, so a test can check the exact form that was printed.
struct Result {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Loading is filled in when the options name neither a scene nor a build index; a negative index
  // counts as not given. The data directory and script path are overwritten whatever the caller
  // passed.
  Result Run(const std::string& script, ScenarioOptions options = {}) {
    if (options.scene.empty() && options.buildIndex < 0) options.scene = "Loading";
    options.boot.dataDir = data.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(options, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    r.err = err.str();
    return r;
  }
  // Compares whole lines, so key order and spacing must match the printed JSON exactly.
  static bool Has(const Result& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
  }

  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioRunnerTest, PrintsLogsAndDumpsAsJsonLines) {
  // The comment and the blank line must be passed over without an error. The three prefs cover the
  // value types int, float and string.
  auto r =
      Run("# comment\n\n"
          "{\"setprefs\": {\"Level\": 3, \"Volume\": 0.5, \"Name\": \"eater\"}}\n"
          "{\"frames\": 1}\n"
          "{\"dump\": \"prefs\"}\n"
          "{\"dump\": \"scene\"}\n"
          "{\"dump\": \"object\", \"path\": \"Missing/Thing\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r, R"({"log":{"level":"info","text":"ZBFM.ZBFramework Init Start Version: 1.0.7"}})"));
  // Dumping a path with no object prints null and leaves the status at 0, unlike a click on such a
  // path, which fails the run.
  EXPECT_TRUE(Has(r, R"({"object":null})"));
  bool sawPrefs = false, sawScene = false;
  for (const auto& line : r.lines) {
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    if (line.rfind("{\"prefs\":", 0) == 0) {
      sawPrefs = true;
      EXPECT_NE(line.find("\"Level\":3"), std::string::npos) << line;
      EXPECT_NE(line.find("\"Volume\":0.5"), std::string::npos) << line;
      EXPECT_NE(line.find("\"Name\":\"eater\""), std::string::npos) << line;
    }
    if (line.rfind("{\"scene\":", 0) == 0) {
      sawScene = true;
      EXPECT_NE(line.find("\"name\":\"Loading\",\"buildIndex\":0"), std::string::npos) << line;
      EXPECT_NE(line.find("\"GameLoader\""), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(sawPrefs);
  EXPECT_TRUE(sawScene);
}

TEST_F(ScenarioRunnerTest, AMalformedLineStopsTheRunWithItsLineNumber) {
  // Each message is a fragment looked up in the error text. The large numbers are picked to catch
  // silent narrowing: 4294967356 is 2^32 + 60 and would pass as 60 frames if cut to 32 bits,
  // 4294967396 would likewise become a width of 100, and 18446744073709551615 is 2^64 - 1, which
  // reads as -1 when taken as signed. 1e39 lies above the largest float, about 3.4e38, and 1e400
  // above the largest double.
  const struct {
    const char* name;
    const char* script;
    const char* message;
  } cases[] = {
      {"not json", "{\"frames\": 1}\n{oops\n", "script line 2: not JSON"},
      {"unknown step", "{\"jump\": 1}\n", "script line 1: unknown step"},
      {"negative frames", "{\"frames\": -3}\n", "script line 1: \"frames\" must be a whole number"},
      {"pointer without position", "{\"pointer\": \"down\"}\n", "script line 1: a pointer step needs"},
      {"bad pref value", "{\"setprefs\": {\"k\": true}}\n", "script line 1: \"k\" must be"},
      {"unknown device fact", "{\"device\": {\"colour\": 1}}\n", "script line 1: unknown device fact"},
      {"frames beyond a double", "{\"frames\": 1e400}\n", "script line 1: a number out of range"},
      {"frames beyond an int", "{\"frames\": 4294967356}\n", "script line 1: \"frames\" must be a whole number"},
      {"frames beyond a 64-bit int", "{\"frames\": 18446744073709551615}\n", "script line 1: \"frames\" must be"},
      {"seconds that never end", "{\"seconds\": 1e300}\n", "script line 1: \"seconds\" must be"},
      {"pointer beyond a float", "{\"pointer\": \"down\", \"x\": 1e39, \"y\": 0}\n",
       "script line 1: a pointer step needs"},
      {"pref beyond an int", "{\"setprefs\": {\"k\": 18446744073709551615}}\n", "script line 1: \"k\" does not fit"},
      {"pref beyond a float", "{\"setprefs\": {\"k\": 1e39}}\n", "script line 1: \"k\" does not fit"},
      {"device fact beyond an int", "{\"device\": {\"screenWidth\": 4294967396}}\n",
       "script line 1: device \"screenWidth\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Run(c.script);
    // Malformed scripts and an unknown scene share status 2, so the message is what tells the
    // cases apart.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ScenarioRunnerTest, RejectsAnUnknownScene) {
  ScenarioOptions options;
  options.scene = "Atlantis";
  auto r = Run("{\"frames\": 1}\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no scene named \"Atlantis\""), std::string::npos);
}

TEST_F(ScenarioRunnerTest, DraggingTheJoystickRightForASecondRunsTheEaterAlongX) {
  ScenarioOptions options;
  options.scene = "Sandbox";
  // The first dump, after 30 frames, is the baseline position. The pointer then goes down, moves
  // 150 to the right with y unchanged, and is held there for one second before the release and the
  // second dump.
  auto r =
      Run("{\"frames\": 30}\n"
          "{\"dump\": \"object\", \"path\": \"Player\"}\n"
          "{\"pointer\": \"down\", \"x\": 500, \"y\": 300}\n"
          "{\"frames\": 1}\n"
          "{\"pointer\": \"move\", \"x\": 650, \"y\": 300}\n"
          "{\"seconds\": 1}\n"
          "{\"pointer\": \"up\", \"x\": 650, \"y\": 300}\n"
          "{\"frames\": 1}\n"
          "{\"dump\": \"object\", \"path\": \"Player\"}\n",
          options);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<nlohmann::json> dumps;
  for (const auto& line : r.lines)
    if (line.rfind("{\"object\":", 0) == 0) dumps.push_back(nlohmann::json::parse(line)["object"]);
  ASSERT_EQ(dumps.size(), 2u);
  // Speed and scale are read from the dump, so the expected distance follows the scene's own
  // values. With speed 3 and scale 1 the player should cover 3 units, give or take 3/60 + 0.001 =
  // 0.051.
  const float speed = dumps[1]["components"]["PlayerController"]["speed"].get<float>();
  const float scale = dumps[1]["localScale"][0].get<float>();
  const float moved = dumps[1]["position"][0].get<float>() - dumps[0]["position"][0].get<float>();
  // The stick steers from the frame after its press, so one frame of the second may be missing.
  EXPECT_NEAR(moved, speed * scale * 1.0f, speed * scale / 60.0f + 1e-3f);
  // The drag had no vertical part, so there must be no drift along z.
  EXPECT_NEAR(dumps[1]["position"][2].get<float>(), 0.0f, 1e-3f);
}

TEST_F(ScenarioRunnerTest, LoadingLogsTheFrameworkStartUpInOrder) {
  auto r = Run("{\"frames\": 1}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Lines outside this list are skipped, so other framework logs may appear in between. A missing,
  // repeated or reordered line still makes the two lists differ.
  const std::vector<std::string>& expected = Testing::kFrameworkStartupLines;
  std::vector<std::string> seen;
  for (const auto& line : r.lines) {
    const auto j = nlohmann::json::parse(line);
    if (!j.contains("log")) continue;
    const std::string text = j["log"]["text"].get<std::string>();
    // The expected lines are stored without the "ZBFM." prefix, five characters long, which
    // substr(5) removes before the comparison.
    if (text.rfind("ZBFM.", 0) != 0) continue;
    if (std::find(expected.begin(), expected.end(), text.substr(5)) != expected.end()) seen.push_back(text.substr(5));
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ScenarioRunnerTest, AClickStepPressesTheButtonInTheNextFrame) {
  Testing::TempDir assets;
  // The root must stay registered until the run is over, because the scene is looked up by name
  // from inside it.
  Engine::Resources::AddRoot(assets.Path());
  assets.Write("Scenes/Clicks.scene", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "ClickCounter"},
        {"type": "Button", "fields": {"onClick": [{"object": "Canvas/Ok", "component": "ClickCounter", "operation": "Count"}]}}
      ]}
    ]}
  ]})");
  ScenarioOptions options;
  options.scene = "Clicks";
  // The dump right after the click runs before another frame has passed and must still read 0; the
  // one after the next frame reads 1. The click on a missing path stands last, because it fails
  // the run and both dumps have to be printed first.
  auto r =
      Run("{\"frames\": 1}\n"
          "{\"click\": \"Canvas/Ok\"}\n"
          "{\"dump\": \"object\", \"path\": \"Canvas/Ok\"}\n"
          "{\"frames\": 1}\n"
          "{\"dump\": \"object\", \"path\": \"Canvas/Ok\"}\n"
          "{\"click\": \"Canvas/Nothing\"}\n",
          options);
  Engine::Resources::RemoveRoot(assets.Path());
  std::vector<int> counts;
  for (const auto& line : r.lines)
    if (line.rfind("{\"object\":", 0) == 0)
      counts.push_back(nlohmann::json::parse(line)["object"]["components"]["ClickCounter"]["count"].get<int>());
  // Exactly two entries show that one click counts once.
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no object at \"Canvas/Nothing\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace Scenario
