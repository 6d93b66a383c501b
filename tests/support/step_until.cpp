/*
 * Alternates waiting and stepping, testing done() before each frame and once more after the last,
 * so that frame's effect counts.
 */
#include "tests/support/step_until.h"

#include "engine/net/web_requests.h"

namespace Testing {

bool StepUntil(Engine::World& world, const std::function<bool()>& done, int maxFrames, int waitMs) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    world.System<Engine::WebRequests>().WaitForActivity(waitMs);
    world.Step();
  }
  return done();
}

}  // namespace Testing
