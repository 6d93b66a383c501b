/*
 * Plays without a window by passing the level count to the recorded playthrough, which also does
 * any recording.
 */
#include "app/play/headless_play.h"

#include "app/play/recorded_playthrough.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err) {
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  return RunRecordedPlaythrough(std::move(bot), options, boot, out, err);
}

}  // namespace Play
