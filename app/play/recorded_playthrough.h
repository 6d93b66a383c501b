#pragma once
#include <iosfwd>

#include "app/bot/playthrough_options.h"
#include "app/play/play_options.h"

namespace Boot {
class Boot;
}

namespace Play {

// Runs the playthrough bot; with options.record set, its session is recorded
// and written to that file as a runner script before the world quits (status 1
// when it cannot be written).
int RunRecordedPlaythrough(Bot::PlaythroughOptions bot, const PlayOptions& options, Boot::Boot& boot, std::ostream& out,
                           std::ostream& err);

}  // namespace Play
