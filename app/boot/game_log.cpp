#include "app/boot/game_log.h"

#include <ostream>
#include <system_error>

namespace Boot {
namespace {

constexpr size_t kLongestSubject = 48;

bool IsChannelTrace(std::string_view text) {
  for (std::string_view channel : {"ZBFM.", "ZBSDK.", "ZB."})
    if (text.substr(0, channel.size()) == channel) return true;
  return false;
}

// "Subject: what went wrong", the form of the engine's and the game's own failure reports.
bool NamesWhatFailed(std::string_view text) {
  const size_t colon = text.find(": ");
  if (colon == 0 || colon == std::string_view::npos || colon > kLongestSubject) return false;
  for (char c : text.substr(0, colon))
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  return true;
}

}  // namespace

bool IsRealProblem(Engine::LogLevel level, std::string_view text) {
  if (level == Engine::LogLevel::Exception) return true;
  return level == Engine::LogLevel::Error && !IsChannelTrace(text) && NamesWhatFailed(text);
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
