#pragma once
#include <filesystem>
#include <functional>

#include "app/boot/boot_settings.h"

namespace Engine {
class World;
}

namespace Bot {

// What `eater play --headless` was asked to do.
struct PlaythroughOptions {
  // Levels to play to their end (the boss stage decided and paid).
  int levels = 3;
  // Gives up when a level has not ended after this much game time.
  float levelTimeoutSeconds = 600;
  // Data folder, seed, frame delta, SDK platform, backend: what the play is booted with.
  Boot::BootSettings boot;
  // Called with the new world before its first scene (a recording keeps the state it starts from).
  std::function<void(Engine::World&)> started;
  // Called around every frame, after the bot has made its moves and after the frame, so a
  // measurement can tell the game's frames from the bot's own work.
  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
  // Called with the world after the last frame, before it quits (a recording writes its end).
  std::function<void(Engine::World&)> finished;
  // Where the screenshot tour writes its pictures (a rendering backend needed); empty: no tour.
  std::filesystem::path screenshotDir;
};

}  // namespace Bot
