#include "app/play/headless_play.h"

#include "app/play/recorded_playthrough.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, std::function<void(Engine::World&)> attachBackends, std::ostream& out,
                 std::ostream& err) {
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  bot.seed = options.seed;
  bot.dataDir = options.dataDir;
  bot.dt = options.dt;
  bot.attachBackends = std::move(attachBackends);
  return RunRecordedPlaythrough(std::move(bot), options, out, err);
}

}  // namespace Play
