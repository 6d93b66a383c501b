#include "app/play/headless_play.h"

#include "app/bot/playthrough.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err) {
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  return Bot::RunPlaythrough(bot, boot, out, err);
}

}  // namespace Play
