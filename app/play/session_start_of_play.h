#pragma once
#include <string>

#include "app/play/play_options.h"
#include "app/scenario/session_start.h"

namespace Play {

// Where a played session starts, for its recording: the seed given or one drawn
// now, the frame step, the first scene and the wall clock now.
Scenario::SessionStart StartOfPlay(const PlayOptions& options, float dt, const std::string& scene);

}  // namespace Play
