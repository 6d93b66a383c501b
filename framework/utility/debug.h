#pragma once
#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log/log.h"

namespace ZembraFramework::Utility {

// The three tagged log channels. A line is written only while its channel's
// switch is on and the engine's global logger is enabled.
class Debug {
 public:
  Debug() = delete;

  static inline bool IsLogFM = true;
  static inline bool IsLogSDK = true;
  static inline bool IsLogGame = true;

  // Framework channel: information line "ZBFM." + text.
  static void LogFM(std::string_view log);
  // Any streamable value; its text is only built when the line is written.
  template <class T>
  requires(!std::convertible_to<const T&, std::string_view>) && requires(std::ostream& out, const T& value) {
    out << value;
  }
  static void LogFM(const T& log) {
    if (!IsLogFM || !Engine::Log::Enabled()) return;
    std::ostringstream text;
    text << std::boolalpha << log;
    LogFM(std::string_view(text.str()));
  }

  // SDK channel: information line "ZBSDK." + text.
  static void LogSDK(std::string_view log);

  // Game channel: "ZB." + text at information, warning or error level.
  static void Log(std::string_view log);
  static void LogWarning(std::string_view log);
  static void LogError(std::string_view log);

  // Silences all three channels.
  static void Release();
};

}  // namespace ZembraFramework::Utility
