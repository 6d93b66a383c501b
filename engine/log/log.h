#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

// The engine's global logger. Every line goes to each sink in the order the
// sinks were added; while the logger is disabled nothing is written at all.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The "global logger" switch that the SDK sets at start-up.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Standard error is a sink like any other; the runner replaces it with its JSON printer.
  static void SetStandardErrorSink(bool on);
};

// Collects every log line while it lives; tests read what was written.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines.clear(); }

 private:
  int sinkId;
  std::vector<Line> lines;
};

}  // namespace Engine
