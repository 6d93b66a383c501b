/*
 * Copies what the bot needs out of the play options and runs it, leaving the level timeout and the
 * frame hooks at their defaults.
 */
#include "app/play/headless_play.h"

#include "app/bot/playthrough.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, std::function<void(Engine::World&)> attachBackends, std::ostream& out,
                 std::ostream& err) {
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  bot.seed = options.seed;
  bot.dataDir = options.dataDir;
  bot.dt = options.dt;
  bot.attachBackends = std::move(attachBackends);
  return Bot::RunPlaythrough(bot, out, err);
}

}  // namespace Play
