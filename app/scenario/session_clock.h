#pragma once
#include <cstdint>

namespace Scenario {

// The wall clock of a recorded session: it reads the session's start plus the
// frame time since, so a replay meets the dates and times the recording met.
class SessionClock {
 public:
  explicit SessionClock(std::int64_t startMs) : startMs(startMs) {}
  // Pins the device clock at the start plus these seconds of unscaled frame time.
  void Follow(double unscaledSeconds) const;
  std::int64_t StartMs() const { return startMs; }

 private:
  std::int64_t startMs;
};

}  // namespace Scenario
