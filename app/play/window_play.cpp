#include "app/play/window_play.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/play/recorded_playthrough.h"
#include "app/play/session_start_of_play.h"
#include "app/scenario/session_recorder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/build_list.h"
#include "framework/core/framework_config.h"
#include "game/game_registration.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "sdk/platforms/editor/zb_editor.h"

#ifdef ZEMBRA_WINDOW
#include "app/bot/playthrough.h"
#include "engine/window/game_window.h"
#endif

namespace Play {

#ifdef ZEMBRA_WINDOW

bool WindowAvailable() { return true; }

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// "Sessions/session_yyyyMMdd_HHmmss.jsonl" in the data folder, by the local time now.
std::filesystem::path SavedSessionPath(const std::filesystem::path& dataDir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "session_%Y%m%d_%H%M%S.jsonl", &local);
  return dataDir / "Sessions" / name;
}

}  // namespace

namespace {

// The bot plays in the window: its own input, the window's picture and sound.
int BotInWindow(const PlayOptions& options, Engine::GameWindow& window, std::ostream& out, std::ostream& err) {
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
  bot.seed = options.seed;
  bot.dataDir = options.dataDir;
  bot.dt = options.dt;
  bot.screenshotDir = options.screenshotDir;
  Engine::World* played = nullptr;
  bot.attachBackends = [&](Engine::World& world) {
    played = &world;
    window.Attach(world);
  };
  // The window's events still arrive: its size, focus and close.
  bot.beforeFrame = [&] {
    if (played) window.PumpEvents(*played);
  };
  try {
    return RunRecordedPlaythrough(std::move(bot), options, out, err);
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int PlayInWindow(const PlayOptions& options, std::ostream& err) {
  std::unique_ptr<Engine::GameWindow> window;
  try {
    window = std::make_unique<Engine::GameWindow>(Engine::WindowOptions{options.width, options.height, "Eater"});
  } catch (const Engine::WindowError& e) {
    err << "eater: " << e.what() << "\n";
    return -1;
  }
  // An upright window plays as a portrait build does: its canvases and dialogs take the portrait layouts.
  if (options.height > options.width) ZembraFramework::FrameworkConfig::ReferenceResolution = {1080, 1920};
  if (options.bot) return BotInWindow(options, *window, std::cout, err);
  int status = 0;
  try {
    RegisterGameComponents();
    const std::string scene = options.scene.empty() ? Engine::BuildList::NameOf(0) : options.scene;
    // Every session is recorded as it goes, so F2 can save it whenever something looks wrong.
    Scenario::SessionRecorder recorder(StartOfPlay(options, kFrameStep, scene));
    Engine::WorldSettings settings{options.dataDir, kFrameStep, [&] { return window->MakeInputBackend(); },
                                   recorder.Start().seed};
    Engine::World world(settings);
    window->Attach(world);
    // As in every desktop run: the native SDK's stand-in answers, the editor platform is known.
    ZembraSDK::DesktopNativeSdk::Install();
    ZembraSDK::RegisterEditorPlatform();
    recorder.Begin(world);
    world.LoadSceneNow(scene);
    // A fixed frame step, so that a recorded session replays frame for frame; an
    // open-ended session is held to the step's pace in real time.
    const auto frameTime =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameStep));
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; !window->CloseRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
      window->PumpEvents(world);
      if (options.screenshot && options.frames > 0 && frame == options.frames - 1)
        Engine::RenderSystem::Current().RequestCapture(*options.screenshot);
      world.Step();
      recorder.AfterFrame(world);
      if (recorder.TakeSaveRequest()) {
        const std::filesystem::path file = SavedSessionPath(options.dataDir);
        if (recorder.WriteFile(file, world, err)) Engine::Log::Info("Session saved to " + file.string());
      }
      if (options.frames <= 0) {
        next += frameTime;
        const auto now = std::chrono::steady_clock::now();
        // Behind by more than a frame (a stall): pace on from now rather than racing to catch up.
        if (next < now - frameTime) next = now;
        std::this_thread::sleep_until(next);
      }
    }
    if (options.record && !recorder.WriteFile(*options.record, world, err)) status = 1;
    // Closing the window quits as a phone app does: the quit hooks store and flush.
    world.Quit();
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    status = 1;
  }
  return status;
}

#else

bool WindowAvailable() { return false; }

int PlayInWindow(const PlayOptions&, std::ostream& err) {
  err << "eater: this build has no window backend (it needs SDL2, SDL2_ttf, SDL2_mixer, libepoxy, fontconfig and "
         "Dear ImGui at build time)\n";
  return -1;
}

#endif

}  // namespace Play
