#pragma once
#include <string>

#include "app/boot/boot_settings.h"
#include "app/scenario/session_start.h"

namespace Play {

// Where a played session starts, for its recording: the boot's seed (a play is
// always given one, so that its replay can name it), its frame step, the first
// scene and the wall clock now.
Scenario::SessionStart StartOfPlay(const Boot::BootSettings& boot, const std::string& scene);

}  // namespace Play
