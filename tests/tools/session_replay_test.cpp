// A session recorded by `eater play --record` replays under `eater run --script`
// to the state it ended in: the headless bot's level, and a window's frames.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dump_lines.h"
#include "tools/xvfb_display.h"

namespace Testing {
namespace {

using Json = nlohmann::ordered_json;

// The player identifier comes from the system's random source on a first start,
// by design: no seed makes it guessable, so each replay on a fresh folder has its own.
constexpr const char* kOwnIdentifier = "zembra_sdk_openid_uuid";

struct Recording {
  std::vector<Json> recorded;  // the "# recorded:" lines, in order
  std::vector<std::string> steps;
};

Recording ReadRecording(const std::filesystem::path& file) {
  Recording r;
  std::ifstream in(file);
  const std::string mark = "# recorded: ";
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(mark))
      r.recorded.push_back(Json::parse(line.substr(mark.size())));
    else if (!line.empty() && line[0] != '#')
      r.steps.push_back(line);
  }
  return r;
}

// The replay's dumps, in the order the script asks for them.
std::vector<Json> Replay(const std::filesystem::path& script, const std::filesystem::path& data) {
  const ProgramRun run =
      RunProgram({ZEMBRA_EATER_EXE, "run", "--headless", "--script", script.string(), "--data-dir", data.string()});
  EXPECT_EQ(run.status, 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
  std::vector<Json> dumps;
  for (const Json& line : DumpLines(run.out))
    if (!line.contains("log")) dumps.push_back(line);
  return dumps;
}

void ExpectSameState(const std::vector<Json>& recorded, std::vector<Json> replayed) {
  ASSERT_EQ(recorded.size(), 2u);
  ASSERT_EQ(replayed.size(), 2u);
  EXPECT_EQ(replayed[0], recorded[0]);
  Json prefs = recorded[1]["prefs"];
  Json replayedPrefs = replayed[1]["prefs"];
  ASSERT_TRUE(prefs.contains(kOwnIdentifier));
  prefs.erase(kOwnIdentifier);
  replayedPrefs.erase(kOwnIdentifier);
  EXPECT_EQ(replayedPrefs, prefs);
}

int Count(const Recording& r, const std::string& prefix) {
  int n = 0;
  for (const std::string& step : r.steps) n += step.starts_with(prefix);
  return n;
}

TEST(SessionReplay, ABotLevelRecordedHeadlessReplaysToTheSameState) {
  TempDir dir;
  const auto file = dir.Path() / "level.jsonl";
  const ProgramRun play = RunProgram({ZEMBRA_EATER_EXE, "play", "--headless", "--levels", "1", "--seed", "11",
                                      "--record", file.string(), "--data-dir", (dir.Path() / "played").string()});
  ASSERT_EQ(play.status, 0) << play.out;
  const Recording recording = ReadRecording(file);
  ASSERT_FALSE(recording.steps.empty());
  EXPECT_EQ(Json::parse(recording.steps[0])["session"]["seed"], 11);
  // The bot taps buttons and steers with the pointer; both are in the script.
  EXPECT_GT(Count(recording, R"({"pointer":"move")"), 10);
  EXPECT_GE(Count(recording, R"({"press":"Canvas/StartPanel/StartButton"})"), 1);
  EXPECT_GE(Count(recording, R"({"press":"Canvas/FightButton"})"), 1);
  ExpectSameState(recording.recorded, Replay(file, dir.Path() / "replayed"));
}

TEST(SessionReplay, ASecondSessionOnTheSameFolderStartsFromItsStoredValues) {
  TempDir dir;
  const auto data = dir.Path() / "played";
  const auto first = dir.Path() / "first.jsonl", second = dir.Path() / "second.jsonl";
  // Offline: a replay starts a fresh local backend, which would not hold what the first session stored there.
  for (const auto& file : {first, second}) {
    const ProgramRun play = RunProgram({ZEMBRA_EATER_EXE, "play", "--headless", "--levels", "1", "--backend", "none",
                                        "--record", file.string(), "--data-dir", data.string()});
    ASSERT_EQ(play.status, 0) << play.out;
  }
  const Recording recording = ReadRecording(second);
  // The second session began where the first ended: its stored values lead the script.
  ASSERT_GT(recording.steps.size(), 2u);
  const Json stored = Json::parse(recording.steps[1]);
  ASSERT_TRUE(stored.contains("setprefs")) << recording.steps[1];
  EXPECT_EQ(stored["setprefs"]["MoneyAmount"], ReadRecording(first).recorded[1]["prefs"]["MoneyAmount"]);
  ExpectSameState(recording.recorded, Replay(second, dir.Path() / "replayed"));
}

TEST(SessionReplay, AWindowSessionRecordsAtAFixedStepAndReplaysHeadless) {
  std::string error;
  const auto display = Tools::XvfbDisplay::Start(error, 1280, 720);
  if (!display) GTEST_SKIP() << "no virtual display: " << error;
  TempDir dir;
  const auto file = dir.Path() / "window.jsonl";
  const ProgramRun play = RunProgram({ZEMBRA_EATER_EXE, "play", "--frames", "90", "--seed", "5", "--record",
                                      file.string(), "--data-dir", (dir.Path() / "played").string()});
  ASSERT_EQ(play.status, 0) << play.out;
  const Recording recording = ReadRecording(file);
  ASSERT_GE(recording.steps.size(), 3u);
  // The window's own size is the replay's screen.
  EXPECT_EQ(Json::parse(recording.steps[1]), Json::parse(R"({"device":{"screenWidth":1280,"screenHeight":720}})"));
  ExpectSameState(recording.recorded, Replay(file, dir.Path() / "replayed"));
}

}  // namespace
}  // namespace Testing
