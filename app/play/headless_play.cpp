#include "app/play/headless_play.h"

#include <optional>

#include "app/bot/playthrough.h"
#include "app/play/session_start_of_play.h"
#include "app/scenario/session_recorder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_data.h"

namespace Play {

int PlayHeadless(const PlayOptions& options, std::function<void(Engine::World&)> attachBackends, std::ostream& out,
                 std::ostream& err) {
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  bot.seed = options.seed;
  bot.dataDir = options.dataDir;
  bot.dt = options.dt;
  bot.attachBackends = std::move(attachBackends);
  if (!options.record) return Bot::RunPlaythrough(bot, out, err);

  const Scenario::SessionStart start = StartOfPlay(options, options.dt, Engine::BuildList::NameOf(0));
  bot.seed = start.seed;
  Scenario::SessionRecorder recorder(start);
  bot.attachBackends = [attach = std::move(bot.attachBackends), &recorder](Engine::World& world) {
    if (attach) attach(world);
    recorder.Begin(world);
  };
  bot.afterFrame = [&recorder] { recorder.AfterFrame(Engine::World::Current()); };
  bool written = false;
  bot.finished = [&](Engine::World& world) { written = recorder.WriteFile(*options.record, world, err); };
  const int status = Bot::RunPlaythrough(bot, out, err);
  return written ? status : 1;
}

}  // namespace Play
