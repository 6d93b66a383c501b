#pragma once
#include <iosfwd>

#include "app/play/play_options.h"
#include "app/scenario/scenario_options.h"

namespace Play {

// The game without a window: its scenes run headless for the given frames,
// printing the log as the scenario runner does. This is where the playthrough
// bot takes the controls. The backends come with base (the app's choice).
int PlayHeadless(const PlayOptions& options, Scenario::ScenarioOptions base, std::ostream& out, std::ostream& err);

}  // namespace Play
