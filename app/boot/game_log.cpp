#include "app/boot/game_log.h"

#include <algorithm>
#include <ostream>
#include <system_error>

namespace Boot {
namespace {

// The part of a line that must read as plain English for it to count as a failure report.
constexpr size_t kSentenceStart = 48;

bool IsChannelTrace(std::string_view text) {
  for (std::string_view channel : {"ZBFM.", "ZBSDK.", "ZB."})
    if (text.substr(0, channel.size()) == channel) return true;
  return false;
}

// A sentence in the engine's and the game's own words ("PreferenceStore: cannot open ...",
// "Scene 'X' couldn't be loaded: ..."), unlike the by-design traces of a bare value ("Low",
// "90", "a:3") or a developer's note in Chinese.
bool ReadsAsAFailure(std::string_view text) {
  for (char c : text.substr(0, kSentenceStart))
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  return std::count(text.begin(), text.end(), ' ') >= 2;
}

}  // namespace

bool IsRealProblem(Engine::LogLevel level, std::string_view text) {
  if (level == Engine::LogLevel::Exception) return true;
  return level == Engine::LogLevel::Error && !IsChannelTrace(text) && ReadsAsAFailure(text);
}

GameLog::GameLog(const std::filesystem::path& dataDir, bool verbose, std::ostream& terminal)
    : path(dataDir / FileName), verbose(verbose), terminal(terminal) {
  std::error_code ec;
  std::filesystem::rename(path, dataDir / (std::string(FileName) + ".1"), ec);
  file.open(path, std::ios::trunc);
  if (!file) terminal << "eater: cannot write the log " << path.string() << "\n";
  Engine::Log::SetStandardErrorSink(false);
  sink = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) { Write(level, text); });
}

GameLog::~GameLog() {
  Engine::Log::RemoveSink(sink);
  Engine::Log::SetStandardErrorSink(true);
}

void GameLog::Write(Engine::LogLevel level, std::string_view text) {
  const std::string_view name = Engine::LogLevelName(level);
  // Flushed line by line: the end of the log matters most when the game dies.
  if (file) file << '[' << name << "] " << text << std::endl;
  if (verbose || IsRealProblem(level, text)) terminal << '[' << name << "] " << text << std::endl;
}

}  // namespace Boot
