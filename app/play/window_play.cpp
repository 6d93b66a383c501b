#include "app/play/window_play.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/boot/boot.h"
#include "app/bot/playthrough.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/scene/build_list.h"
#include "framework/core/framework_config.h"

namespace Play {
namespace {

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
    return Bot::RunPlaythrough(bot, boot, out, err);
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int PlayInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& err) {
  // An upright window plays as a portrait build does: its canvases and dialogs take the portrait layouts.
  if (options.height > options.width) ZembraFramework::FrameworkConfig::ReferenceResolution = {1080, 1920};
  if (options.bot) return BotInWindow(options, boot, std::cout, err);
  Boot::EngineBackends& backends = boot.Backends();
  try {
    std::unique_ptr<Engine::World> world = boot.StartWorld();
    world->LoadSceneNow(options.scene.empty() ? Engine::BuildList::NameOf(0) : options.scene);
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; !backends.CloseRequested() && (options.frames <= 0 || frame < options.frames); ++frame) {
      backends.BeginFrame(*world);
      // Real time between frames, held within bounds so a stall does not throw the game forward.
      const auto now = std::chrono::steady_clock::now();
      const float elapsed = std::chrono::duration<float>(now - last).count();
      last = now;
      world->SetFrameDelta(frame == 0 ? 1.0f / 60.0f : std::clamp(elapsed, 1.0f / 240.0f, 1.0f / 15.0f));
      if (options.screenshot && options.frames > 0 && frame == options.frames - 1)
        Engine::RenderSystem::Current().RequestCapture(*options.screenshot);
      world->Step();
    }
    // Closing the window quits as a phone app does.
    boot.Quit(*world);
  } catch (const std::exception& e) {
    err << "eater: the game failed: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace Play
