#include "app/play/window_play.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "app/boot/boot.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_data.h"

namespace Play {

int PlayInWindow(const PlayOptions& options, Boot::Boot& boot, std::ostream& err) {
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
