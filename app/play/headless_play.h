#pragma once
#include <iosfwd>

#include "app/play/play_options.h"

namespace Boot {
class Boot;
}

namespace Play {

// The game without a window: the playthrough bot plays it from the loading
// scene through the boot's input, printing a line per level.
int PlayHeadless(const PlayOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err);

}  // namespace Play
