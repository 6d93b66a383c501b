/*
 * Copies boot settings into the start record of a session and stamps it with the current time.
 */
#include "app/play/session_start_of_play.h"

#include <chrono>

namespace Play {

Scenario::SessionStart StartOfPlay(const Boot::BootSettings& boot, const std::string& scene) {
  Scenario::SessionStart start;
  // An unset seed is recorded as 0.
  start.seed = boot.seed.value_or(0);
  start.dt = boot.dt;
  start.scene = scene;
  start.sdk = boot.sdk;
  start.localBackend = boot.backend.kind == Boot::BackendChoice::Kind::LocalStandIn;
  start.clockMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return start;
}

}  // namespace Play
