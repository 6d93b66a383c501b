// The runner's bot steps: the playthrough bot plays inside a script, and a live
// game's steps, call after call, go on with the bot where the last call left it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/boot/boot.h"
#include "app/boot/headless_backends.h"
#include "app/bot/playthrough.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "tests/app/scenario_run.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// Options for a run that begins at build index 0. The bot is handed over as the function that
// makes it, not as a finished bot, so setting it to null gives a run without one.
ScenarioOptions WithBot(const std::filesystem::path& data) {
  ScenarioOptions options;
  options.buildIndex = 0;
  options.boot.dataDir = data;
  options.bot = Bot::MakeStepBot;
  return options;
}

// Picks the finished levels out of all the lines a run wrote, telling them from dumps by their
// "outcome" key.
std::vector<json> Levels(const RunResult& r) {
  std::vector<json> found;
  for (const auto& line : r.lines)
    if (line.contains("outcome")) found.push_back(line);
  return found;
}

// The first bot step stops in the middle of the level after 600 frames and the second plays until
// a level has ended. One level line in all shows that the second step took up the level already
// under way.
TEST(ScenarioBot, PlaysAWholeLevelFromTheLoadingSceneAndTheStoredProgressFollowsItsLine) {
  Testing::TempDir data, dir;
  const RunResult r = RunScript(WithBot(data.Path()),
                                "{\"bot\": {\"frames\": 600}}\n"
                                "{\"dump\": \"object\", \"path\": \"Canvas/StartPanel\"}\n"
                                "{\"bot\": {\"levels\": 1}}\n"
                                "{\"dump\": \"prefs\"}\n",
                                dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // Ten seconds in, the bot has started level 1: its start panel is gone.
  const auto panels = Dumps(r, "object");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]["active"], false);
  const auto levels = Levels(r);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 0);
  EXPECT_GT(levels[0]["eaten"].get<int>(), 0);
  const json prefs = Dumps(r, "prefs").at(0);
  // A lost first level leaves the stored level at 0, and a key that was never written counts as 0
  // too, so the check holds for either outcome.
  EXPECT_EQ(prefs.value("Level", 0), levels[0]["outcome"] == "won" ? 1 : 0);
  EXPECT_EQ(prefs.value("MoneyAmount", 0), levels[0]["coins"]);
}

TEST(ScenarioBot, ALiveGamesCallsGoOnWithTheSameBot) {
  Testing::TempDir data;
  Boot::BootSettings settings;
  settings.dataDir = data.Path();
  Boot::Boot boot(settings, std::make_unique<Boot::HeadlessBackends>());
  std::unique_ptr<Engine::World> world = boot.StartWorld();
  world->LoadSceneNow(Engine::BuildList::NameOf(0));
  ScenarioOptions options;
  options.bot = Bot::MakeStepBot;
  // One LiveSteps serves every call below. A new one for each call would have no bot to go on
  // with.
  LiveSteps steps(boot, *world, options);
  int levelLines = 0;
  // A level in many short calls, as a page's test photographs it on the way.
  for (int call = 0; call < 400 && levelLines == 0; ++call) {
    // Each call gets its own streams, so out holds the lines of this call alone. The loop ends
    // with the first level line or after 400 calls, which is 400 * 120 = 48000 frames.
    std::istringstream script("{\"bot\": {\"frames\": 120}}\n");
    std::ostringstream out, err;
    ASSERT_EQ(steps.Run(script, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (json::parse(line).contains("outcome")) ++levelLines;
  }
  EXPECT_EQ(levelLines, 1);
  // The bot must also go on once a level is over: the same steps object is asked for one more
  // whole level.
  std::istringstream script("{\"bot\": {\"levels\": 1}}\n");
  std::ostringstream out, err;
  EXPECT_EQ(steps.Run(script, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("\"level\":"), std::string::npos) << out.str();
  world->Quit();
}

TEST(ScenarioBot, MalformedOrUnplayableBotStepsAreRefused) {
  struct Case {
    const char* name;
    const char* line;
    bool withBot;
    int status;
    const char* says;
  };
  // A step names either frames or levels, not both, and a timeout goes only with levels. Status 2
  // marks a step refused as written; the last row is well formed and fails while playing, because
  // two seconds are too short for a level, hence status 1.
  const Case cases[] = {
      {"no count", "{\"bot\": {}}", true, 2, "one of"},
      {"both counts", "{\"bot\": {\"frames\": 1, \"levels\": 1}}", true, 2, "one of"},
      {"not an object", "{\"bot\": 5}", true, 2, "one of"},
      {"negative frames", "{\"bot\": {\"frames\": -1}}", true, 2, "frames"},
      {"zero levels", "{\"bot\": {\"levels\": 0}}", true, 2, "levels"},
      {"timeout without levels", "{\"bot\": {\"frames\": 1, \"timeout\": 3}}", true, 2, "timeout"},
      {"no bot in the run", "{\"bot\": {\"frames\": 1}}", false, 2, "no bot"},
      {"a level that cannot end in time", "{\"bot\": {\"levels\": 1, \"timeout\": 2}}", true, 1, "had not ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir data, dir;
    ScenarioOptions options = WithBot(data.Path());
    if (!c.withBot) options.bot = nullptr;
    const RunResult r = RunScript(options, std::string(c.line) + "\n", dir);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace Scenario
