/*
 * Sends each line to standard error and then to the registered sinks in turn, within the caller's
 * own call, unless logging is disabled. One process-wide state holds the switches and the sink
 * list. A capture is itself a sink, copying lines into its vector from construction to
 * destruction.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

using SinkList = std::vector<SinkEntry>;

// The sink list is replaced, never edited, so a line in progress keeps the list
// it started with while a sink adds or removes sinks, without copying it per line.
struct LogState {
  bool enabled = true;
  bool standardError = true;
  // Ids count up and are not reused, so removing a stale id cannot hit a later sink.
  int nextId = 1;
  std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (!state.enabled) return;
  if (state.standardError) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
  }
  // This shared pointer keeps the list alive if a sink adds or removes sinks during the loop; a
  // sink added then first sees the next line.
  const std::shared_ptr<const SinkList> sinks = state.sinks;
  for (const auto& entry : *sinks) entry.sink(level, text);
}

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const int id = state.nextId++;
  auto grown = std::make_shared<SinkList>(*state.sinks);
  grown->push_back({id, std::move(sink)});
  state.sinks = std::move(grown);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  auto kept = std::make_shared<SinkList>(*state.sinks);
  // An unknown id matches nothing and leaves the same sinks in place.
  std::erase_if(*kept, [id](const SinkEntry& e) { return e.id == id; });
  state.sinks = std::move(kept);
}

void Log::SetStandardErrorSink(bool on) { State().standardError = on; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must not be copied or moved, and its
  // destructor has to remove the sink.
  sinkId = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Matches whole lines only: "load" does not count "load failed".
size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace Engine
