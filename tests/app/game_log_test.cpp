/*
 * Checks the game's log from two sides: the plain decision IsRealProblem, fed a table of levels
 * and texts, and GameLog objects that write into a temporary folder. A GameLog takes in what goes
 * through the static Engine::Log calls while it lives, so the tests keep it in a block and read
 * its file after the block has ended. A string stream stands for the terminal, which lets quiet
 * and verbose output be compared with the file to the letter.
 */
#include "app/boot/game_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "tests/support/temp_dir.h"

namespace Boot {
namespace {

using Engine::LogLevel;

// A file that cannot be opened yields an empty string, so a missing log shows up as a failed
// comparison and not as an exception.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameLog, OnlyExceptionsAndErrorsThatNameWhatFailedAreRealProblems) {
  const struct {
    const char* name;
    LogLevel level;
    const char* text;
    bool problem;
  } cases[] = {
      {"quality tier", LogLevel::Error, "Low", false},
      {"build index", LogLevel::Error, "1", false},
      {"a hit", LogLevel::Error, "90", false},
      {"counts", LogLevel::Error, "0:0:90", false},
      {"volley", LogLevel::Error, "a:3", false},
      {"boss debug", LogLevel::Error, "子弹：2629 --- boss血量：1800", false},
      {"coins debug", LogLevel::Error, "增加金币", false},
      {"framework channel", LogLevel::Error, "ZBFM.HttpManager.Get.error url: timed out", false},
      {"sdk channel", LogLevel::Error, "ZBSDK.ArchivesManager.Init.error key: bad", false},
      {"store failure", LogLevel::Error, "PreferenceStore: cannot open \"/x/prefs.sqlite\" (locked)", true},
      {"missing template", LogLevel::Error, "BossManager: no boss template at BossIndex 3", true},
      {"capture", LogLevel::Error, "Screen capture: cannot write /x.png", true},
      {"failed scene load", LogLevel::Error,
       "Scene 'Level13' couldn't be loaded: it is not in the build list or has no file", true},
      {"misuse", LogLevel::Error, "Destroying the transform of an object is not allowed; destroy the object instead",
       true},
      {"missing sound note", LogLevel::Error, "音效[Audio/Click]未找到，请检测", false},
      {"duplicate dialog", LogLevel::Error, "Dialog already exists\uFF0Cpath:Prefabs/CW_LSAlertOK", false},
      {"routine exception", LogLevel::Exception, "Routine failed: bad cast", true},
      {"bare exception", LogLevel::Exception, "1", true},
      {"warning", LogLevel::Warning, "Sound is off: no audio device", false},
      {"info", LogLevel::Info, "PreferenceStore: opened", false},
  };
  // The level weighs in before the text does: "1" is no problem as an Error but is one as an
  // Exception, and an Info line that names the store is none either.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsRealProblem(c.level, c.text), c.problem);
  }
}

TEST(GameLog, EveryLineGoesToTheFileAndTheTerminalGetsTheProblemsOrWithVerboseEverything) {
  Testing::TempDir data;
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    std::ostringstream terminal;
    {
      // Both passes use the same folder, and the file is still expected to hold just three lines
      // the second time, because a new GameLog does not append to the old file.
      GameLog log(data.Path(), verbose, terminal);
      Engine::Log::Error("Low");
      Engine::Log::Info("ZBFM.ZBFramework Init Completed");
      Engine::Log::Error("AttackItems: no projectile template");
    }
    EXPECT_EQ(ReadText(data.Path() / GameLog::FileName),
              "[error] Low\n[info] ZBFM.ZBFramework Init Completed\n[error] AttackItems: no projectile template\n");
    EXPECT_EQ(terminal.str(),
              verbose ? ReadText(data.Path() / GameLog::FileName) : "[error] AttackItems: no projectile template\n");
  }
}

TEST(GameLog, EachStartBeginsANewFileAndKeepsThePreviousOne) {
  Testing::TempDir data;
  std::ostringstream terminal;
  {
    GameLog first(data.Path(), false, terminal);
    Engine::Log::Info("first start");
  }
  {
    GameLog second(data.Path(), false, terminal);
    Engine::Log::Info("second start");
  }
  EXPECT_EQ(ReadText(data.Path() / GameLog::FileName), "[info] second start\n");
  // The earlier file is kept under the same name with ".1" added, so the second start must move it
  // away before it opens its own.
  EXPECT_EQ(ReadText(data.Path() / (std::string(GameLog::FileName) + ".1")), "[info] first start\n");
}

}  // namespace
}  // namespace Boot
