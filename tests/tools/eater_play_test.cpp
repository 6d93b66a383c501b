// `eater play` and `eater reset` as a player starts them: no data folder and no
// backend given, no display, the data home a folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dump_lines.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct EaterRun {
  int status = -1;
  std::string out;
  std::string err;
};

class EaterPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }

  // The eater program with these arguments; its standard error is kept apart.
  EaterRun Eater(const std::vector<std::string>& args) {
    const fs::path errFile = scratch.Path() / ("err" + std::to_string(++runs) + ".txt");
    std::vector<std::string> command = {
        "/bin/sh", "-c", "err=\"$1\"; shift; exec \"$@\" 2>\"$err\"", "sh", errFile.string(), ZEMBRA_EATER_EXE};
    command.insert(command.end(), args.begin(), args.end());
    const ProgramRun run = RunProgram(command);
    return {run.status, run.out, ReadText(errFile)};
  }

  TempDir home;
  TempDir scratch;
  int runs = 0;
};

TEST_F(EaterPlay, AHeadlessPlayKeepsToTheBotsFolderTalksToTheLocalBackendAndPrintsOnlyItsStartLine) {
  const EaterRun run = Eater({"play", "--headless", "--levels", "1", "--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const fs::path botData = home.Path() / "eater-bot";

  // The bot's own folder; the player's save is not touched.
  EXPECT_TRUE(fs::exists(botData / "prefs.sqlite"));
  EXPECT_FALSE(fs::exists(home.Path() / "eater"));

  // One start line naming the folder, the backend and the display; the game's by-design error lines stay in the log.
  const std::string start = run.err.substr(0, run.err.find('\n'));
  EXPECT_EQ(start.rfind("eater ", 0), 0u) << start;
  EXPECT_NE(start.find("data " + botData.string() + ","), std::string::npos) << start;
  EXPECT_NE(start.find("backend local stand-in at http://127.0.0.1:"), std::string::npos) << start;
  EXPECT_NE(start.find("display headless"), std::string::npos) << start;
  EXPECT_EQ(run.err.find("[error] Low"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[info]"), std::string::npos) << run.err;
  const std::string log = ReadText(botData / "eater.log");
  EXPECT_NE(log.find("[error] Low\n"), std::string::npos);
  EXPECT_NE(log.find("[info] ZBFM.ZBFramework Init Completed\n"), std::string::npos);

  // What the game sent is in the stand-in's store: a login, the archive, level records and BI batches.
  const auto held = DumpLines(BackendProcess::Dump(botData / "backend"));
  EXPECT_EQ(LinesOf(held, "login").size(), 1u);
  const auto archives = LinesOf(held, "archive");
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_TRUE(archives[0]["content"].contains("zb_login_times")) << archives[0].dump();
  int levelRecords = 0;
  for (const Json& event : LinesOf(held, "event")) levelRecords += event["path"] == "mini/events/levelRecord";
  EXPECT_EQ(levelRecords, 2) << "the level's start and its end";
  std::vector<std::string> actions;
  for (const Json& batch : LinesOf(held, "bi")) actions.push_back(batch["event"]["$action"]);
  EXPECT_NE(std::find(actions.begin(), actions.end(), "level_start"), actions.end());
}

TEST_F(EaterPlay, BackendNoneRunsOfflineAndVerbosePrintsEveryLine) {
  const fs::path data = scratch.Path() / "data";
  const EaterRun run =
      Eater({"play", "--headless", "--levels", "1", "--backend", "none", "--verbose", "--data-dir", data.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("backend none (offline)"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(data / "backend"));
  EXPECT_NE(run.err.find("[error] Low\n"), std::string::npos);
  EXPECT_NE(run.err.find("[info] ZBFM.ZBFramework Init Completed\n"), std::string::npos);
}

TEST_F(EaterPlay, ALocalBackendThatCannotStartLeavesThePlayOfflineAndSaysWhy) {
  // A file where the stand-in's folder would be: its store cannot open.
  const fs::path data = scratch.Write("data/backend", "not a folder").parent_path();
  const EaterRun run = Eater({"play", "--headless", "--levels", "1", "--data-dir", data.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("backend none (offline: the local stand-in did not start: "), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"summary\""), std::string::npos) << run.out;
}

TEST_F(EaterPlay, ResetClearsTheGamesFolderAndRefusesAnyOther) {
  const fs::path player = home.Path() / "eater";
  home.Write("eater/prefs.sqlite", "stored");
  home.Write("eater/eater.log", "log");
  home.Write("eater/Screenshots/Screenshot_20260101_000000.png", "picture");
  const EaterRun cleared = Eater({"reset"});
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_EQ(cleared.out, "eater: cleared " + player.string() + ": the next start begins a new game\n");
  EXPECT_FALSE(fs::exists(player / "prefs.sqlite"));
  EXPECT_TRUE(fs::exists(player / "Screenshots/Screenshot_20260101_000000.png"));

  const fs::path other = scratch.Write("papers/letter.txt", "mine").parent_path();
  const EaterRun refused = Eater({"reset", "--data-dir", other.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is not the game's data folder"), std::string::npos) << refused.err;
  EXPECT_TRUE(fs::exists(other / "letter.txt"));
}

}  // namespace
}  // namespace Testing
