#pragma once
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "tests/support/step_until.h"

namespace Testing {

// Steps until the world has no web request in flight (what a fire-and-forget call
// leaves behind once it is over); false after maxFrames frames.
inline bool StepUntilNoRequests(Engine::World& world, int maxFrames = 600) {
  return StepUntil(
      world, [&] { return world.System<Engine::WebRequests>().InFlightCount() == 0; }, maxFrames);
}

}  // namespace Testing
