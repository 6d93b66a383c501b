#pragma once
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string_view>

#include "engine/log/log.h"

namespace Boot {

// Whether a log line is a real problem a player should see in the terminal:
// every exception, and errors that say in a sentence what failed
// ("PreferenceStore: cannot open ...", "Scene 'X' couldn't be loaded: ...").
// The game's and the framework's own error-level traces (a bare value such as
// "Low", "90", "a:3", a developer's note in Chinese, the "ZBFM."/"ZBSDK."/"ZB."
// channels) are not: they go to the log file only.
bool IsRealProblem(Engine::LogLevel level, std::string_view text);

// The log of a play while it lives: every line goes into "eater.log" in the
// data folder (the previous start's is kept as "eater.log.1"); the terminal
// gets the real problems only, or every line when verbose. The developer
// overlay keeps its own copy of the tail.
class GameLog {
 public:
  static constexpr const char* FileName = "eater.log";

  GameLog(const std::filesystem::path& dataDir, bool verbose, std::ostream& terminal);
  ~GameLog();
  GameLog(const GameLog&) = delete;
  GameLog& operator=(const GameLog&) = delete;

  const std::filesystem::path& File() const { return path; }

 private:
  void Write(Engine::LogLevel level, std::string_view text);

  std::filesystem::path path;
  std::ofstream file;
  bool verbose;
  std::ostream& terminal;
  int sink = -1;
};

}  // namespace Boot
