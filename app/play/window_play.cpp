#include "app/play/window_play.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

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
    return Bot::RunPlaythrough(bot, out, err);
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
    Engine::WorldSettings settings{options.dataDir, 1.0f / 60.0f, [&] { return window->MakeInputBackend(); },
                                   options.seed};
    Engine::World world(settings);
    window->Attach(world);
    // As in every desktop run: the native SDK's stand-in answers, the editor platform is known.
    ZembraSDK::DesktopNativeSdk::Install();
    ZembraSDK::RegisterEditorPlatform();
    world.LoadSceneNow(options.scene.empty() ? Engine::BuildList::NameOf(0) : options.scene);
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; !window->CloseRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
      window->PumpEvents(world);
      // Real time between frames, held within bounds so a stall does not throw the game forward.
      const auto now = std::chrono::steady_clock::now();
      const float elapsed = std::chrono::duration<float>(now - last).count();
      last = now;
      world.SetFrameDelta(frame == 0 ? 1.0f / 60.0f : std::clamp(elapsed, 1.0f / 240.0f, 1.0f / 15.0f));
      if (options.screenshot && options.frames > 0 && frame == options.frames - 1)
        Engine::RenderSystem::Current().RequestCapture(*options.screenshot);
      world.Step();
    }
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
