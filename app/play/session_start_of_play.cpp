#include "app/play/session_start_of_play.h"

#include <chrono>
#include <random>

namespace Play {

Scenario::SessionStart StartOfPlay(const PlayOptions& options, float dt, const std::string& scene) {
  Scenario::SessionStart start;
  // A replay needs the seed, so a session without one gets one it can name.
  start.seed = options.seed ? *options.seed : std::random_device{}();
  start.dt = dt;
  start.scene = scene;
  start.clockMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return start;
}

}  // namespace Play
