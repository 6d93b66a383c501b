#pragma once

namespace Engine {

// ALSA's library writes its complaints ("cannot find card '0'", "Unknown PCM
// default") straight to standard error when SDL looks for a sound device on a
// machine without one. This hands them to the engine's log at information
// level instead, so they reach the log file, not a player's terminal. Without
// ALSA in the build it does nothing.
void RouteAlsaMessagesToLog();

}  // namespace Engine
