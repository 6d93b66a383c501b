#include "app/play/window_play.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/boot/boot.h"
#include "app/boot/screen_layout.h"
#include "app/bot/playthrough.h"
#include "app/play/recorded_playthrough.h"
#include "app/play/session_start_of_play.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/session_recorder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/build_list.h"

namespace Play {
namespace {

// "Sessions/session_yyyyMMdd_HHmmss.jsonl" in the data folder, by the local time now.
std::filesystem::path SavedSessionPath(const std::filesystem::path& dataDir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "session_%Y%m%d_%H%M%S.jsonl", &local);
  return dataDir / "Sessions" / name;
}

// The bot plays in the window: through the window's input, with its picture and sound.
int BotInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err) {
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec) {
      err << "eater: cannot create " << options.screenshotDir << ": " << ec.message() << "\n";
      return 2;
    }
  }
  Bot::PlaythroughOptions bot;
  bot.levels = options.levels;
  bot.screenshotDir = options.screenshotDir;
  try {
    return RunRecordedPlaythrough(std::move(bot), options, boot, out, err);
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    return 1;
  }
}

// The runner's steps in the window, then one frame more, photographed when asked:
// the desktop's picture of a moment a browser's test reaches with the same steps.
int StepsInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream& err) {
  std::ifstream script(*options.steps);
  if (!script) {
    err << "eater: cannot read the steps " << options.steps->string() << "\n";
    return 2;
  }
  try {
    std::unique_ptr<Engine::World> world = boot.StartWorld();
    world->LoadSceneNow(options.scene.empty() ? Engine::BuildList::NameOf(0) : options.scene);
    Scenario::ScenarioOptions stepOptions;
    stepOptions.bot = Bot::MakeStepBot;
    Scenario::LiveSteps steps(boot, *world, std::move(stepOptions));
    const int status = steps.Run(script, out, err);
    if (status == 0) {
      if (options.screenshot) Engine::RenderSystem::Current().RequestCapture(*options.screenshot);
      boot.Backends().BeginFrame(*world);
      world->Step();
    }
    boot.Quit(*world);
    return status;
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int PlayInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& err) {
  // An upright window plays as a portrait build does: its canvases and dialogs take the portrait layouts.
  Boot::FollowScreenShape(options.width, options.height);
  if (options.bot) return BotInWindow(options, boot, std::cout, err);
  if (options.steps) return StepsInWindow(options, boot, std::cout, err);
  Boot::EngineBackends& backends = boot.Backends();
  const std::filesystem::path& dataDir = boot.Settings().dataDir;
  int status = 0;
  try {
    const std::string scene = options.scene.empty() ? Engine::BuildList::NameOf(0) : options.scene;
    // Every session is recorded as it goes, so F2 can save it whenever something looks wrong.
    Scenario::SessionRecorder recorder(StartOfPlay(boot.Settings(), scene));
    std::unique_ptr<Engine::World> world = boot.StartWorld();
    recorder.Begin(*world);
    world->LoadSceneNow(scene);
    // A fixed frame step, so that a recorded session replays frame for frame; an
    // open-ended session is held to the step's pace in real time.
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(boot.Settings().dt));
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; !backends.CloseRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
      backends.BeginFrame(*world);
      if (options.screenshot && options.frames > 0 && frame == options.frames - 1)
        Engine::RenderSystem::Current().RequestCapture(*options.screenshot);
      world->Step();
      recorder.AfterFrame(*world);
      if (recorder.TakeSaveRequest()) {
        const std::filesystem::path file = SavedSessionPath(dataDir);
        if (recorder.WriteFile(file, *world, err)) Engine::Log::Info("Session saved to " + file.string());
      }
      if (options.frames <= 0) {
        next += frameTime;
        const auto now = std::chrono::steady_clock::now();
        // Behind by more than a frame (a stall): pace on from now rather than racing to catch up.
        if (next < now - frameTime) next = now;
        std::this_thread::sleep_until(next);
      }
    }
    if (options.record && !recorder.WriteFile(*options.record, *world, err)) status = 1;
    // Closing the window quits as a phone app does.
    boot.Quit(*world);
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    status = 1;
  }
  return status;
}

}  // namespace Play
