#pragma once
#include <iosfwd>

#include "app/play/play_options.h"

namespace Play {

// Whether this build has the window backend.
bool WindowAvailable();

// Plays the game in a desktop window until it closes (or for the given
// frames); with `bot` set the playthrough bot plays it, and photographs it
// when a screenshot folder is given. Returns the exit status, or -1 when no window could open (the
// reason is written to err), so the caller can play headless instead.
int PlayInWindow(const PlayOptions& options, std::ostream& err);

}  // namespace Play
