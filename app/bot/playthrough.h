#pragma once
#include <iosfwd>
#include <memory>

#include "app/bot/playthrough_options.h"
#include "app/scenario/bot_step.h"

namespace Boot {
class Boot;
}

namespace Bot {

// Plays the game from the loading scene on its own, through the same pointer
// input and buttons a player uses: starts each level, steers the eater to the
// nearest item it can swallow, lets the countdown and the boss stage decide,
// claims the payout (doubled by video now and then), buys upgrades it can
// afford, and goes on. Prints one JSON line per level and a summary.
// It plays through the boot's input backend, as a player's finger would,
// and stops early when the outside asks the game to end (a window closed).
// Returns 0 when every level ran to its end, 1 when one did not.
int RunPlaythrough(const PlaythroughOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err);
// The same, booted headless from options.boot (as tests and benchmarks run it).
int RunPlaythrough(const PlaythroughOptions& options, std::ostream& out, std::ostream& err);

// The player of the runner's bot steps (Scenario::ScenarioOptions::bot): the same moves,
// in a world the runner steps, from the scene it shows; a line for each level it ends.
std::unique_ptr<Scenario::BotPlayer> MakeStepBot(Boot::Boot& boot, Engine::World& world);

}  // namespace Bot
