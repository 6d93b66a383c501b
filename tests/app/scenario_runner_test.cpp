#include "app/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

struct Result {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  Result Run(const std::string& script, ScenarioOptions options = {}) {
    if (options.scene.empty() && options.buildIndex < 0) options.scene = "Loading";
    options.dataDir = data.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(options, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    r.err = err.str();
    return r;
  }
  static bool Has(const Result& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
  }

  Testing::TempDir data, dir;
};

TEST_F(ScenarioRunnerTest, PrintsLogsAndDumpsAsJsonLines) {
  auto r = Run(
      "# comment\n\n"
      "{\"setprefs\": {\"Level\": 3, \"Volume\": 0.5, \"Name\": \"eater\"}}\n"
      "{\"frames\": 1}\n"
      "{\"dump\": \"prefs\"}\n"
      "{\"dump\": \"scene\"}\n"
      "{\"dump\": \"object\", \"path\": \"Missing/Thing\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r, R"({"log":{"level":"info","text":"ZBFM.ZBFramework Init Start Version: 1.0.7"}})"));
  EXPECT_TRUE(Has(r, R"({"object":null})"));
  bool sawPrefs = false, sawScene = false;
  for (const auto& line : r.lines) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Run(c.script);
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

}  // namespace
}  // namespace Scenario
