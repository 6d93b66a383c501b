/*
 * Tags text with its channel's prefix and hands it to the engine log. The public functions differ
 * just in switch, level and prefix, and meet in one local Write, which tests the switch and the
 * global logger first, so a silenced line costs no string building.
 */
#include "framework/utility/debug.h"

namespace ZembraFramework::Utility {
namespace {

void Write(bool channelOn, Engine::LogLevel level, std::string_view prefix, std::string_view log) {
  if (!channelOn || !Engine::Log::Enabled()) return;
  std::string line;
  line.reserve(prefix.size() + log.size());
  line.append(prefix).append(log);
  Engine::Log::Write(level, line);
}

}  // namespace

void Debug::LogFM(std::string_view log) { Write(IsLogFM, Engine::LogLevel::Info, "ZBFM.", log); }

void Debug::LogSDK(std::string_view log) { Write(IsLogSDK, Engine::LogLevel::Info, "ZBSDK.", log); }

void Debug::Log(std::string_view log) { Write(IsLogGame, Engine::LogLevel::Info, "ZB.", log); }

void Debug::LogWarning(std::string_view log) { Write(IsLogGame, Engine::LogLevel::Warning, "ZB.", log); }

void Debug::LogError(std::string_view log) { Write(IsLogGame, Engine::LogLevel::Error, "ZB.", log); }

void Debug::Release() {
  IsLogFM = false;
  IsLogSDK = false;
  // Warnings and errors share this switch with plain game lines, so they fall silent too.
  IsLogGame = false;
}

}  // namespace ZembraFramework::Utility
