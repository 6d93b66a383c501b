#pragma once
#include <functional>
#include <iosfwd>

#include "app/play/play_options.h"

namespace Engine {
class World;
}

namespace Play {

// The game without a window: the playthrough bot plays it from the loading
// scene through the game's own input, printing a line per level. The output
// backends come from attachBackends (the app's choice).
int PlayHeadless(const PlayOptions& options, std::function<void(Engine::World&)> attachBackends, std::ostream& out,
                 std::ostream& err);

}  // namespace Play
