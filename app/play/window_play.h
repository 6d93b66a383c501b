#pragma once
#include <iosfwd>

#include "app/play/play_options.h"

namespace Boot {
class Boot;
}

namespace Play {

// Plays the game with the boot's window backends until the window closes (or
// for the given frames), at the real time between frames. Returns the exit status.
int PlayInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& err);

}  // namespace Play
