/*
 * Runs the playthrough bot, and when a recording is wanted ties a recorder to its start, frame and
 * finish hooks.
 */
#include "app/play/recorded_playthrough.h"

#include <utility>

#include "app/boot/boot.h"
#include "app/bot/playthrough.h"
#include "app/play/session_start_of_play.h"
#include "app/scenario/session_recorder.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"

namespace Play {

int RunRecordedPlaythrough(Bot::PlaythroughOptions bot, const PlayOptions& options, Boot::Boot& boot, std::ostream& out,
                           std::ostream& err) {
  if (!options.record) return Bot::RunPlaythrough(bot, boot, out, err);
  Scenario::SessionRecorder recorder(StartOfPlay(boot.Settings(), Engine::BuildList::NameOf(0)));
  // The caller's hook is kept and runs first. The recorder is captured by reference, which holds
  // because it outlives the playthrough below.
  bot.started = [started = std::move(bot.started), &recorder](Engine::World& world) {
    if (started) started(world);
    recorder.Begin(world);
  };
  bot.afterFrame = [after = std::move(bot.afterFrame), &recorder] {
    if (after) after();
    recorder.AfterFrame(Engine::World::Current());
  };
  // Stays false if the finish hook never runs, so the result is then 1 whatever the bot returned.
  bool written = false;
  bot.finished = [&](Engine::World& world) { written = recorder.WriteFile(*options.record, world, err); };
  const int status = Bot::RunPlaythrough(bot, boot, out, err);
  return written ? status : 1;
}

}  // namespace Play
