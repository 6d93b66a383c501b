/*
 * Pins the device clock to a time worked out from frame time, so the date the game sees depends on
 * the frames run.
 */
#include "app/scenario/session_clock.h"

#include <chrono>
#include <cmath>

#include "engine/device/device.h"

namespace Scenario {

void SessionClock::Follow(double unscaledSeconds) const {
  // Counted from the start each time rather than added up, so rounding does not build up: 0.0167 s
  // gives 17 ms and 1.0 s gives 1000 ms.
  const auto ms = std::chrono::milliseconds(startMs + std::llround(unscaledSeconds * 1000.0));
  Engine::Device::Facts().pinnedClock = std::chrono::sys_time<std::chrono::milliseconds>(ms);
}

}  // namespace Scenario
