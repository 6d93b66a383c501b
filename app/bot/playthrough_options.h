#pragma once
#include <filesystem>
#include <functional>

#include "app/boot/boot_settings.h"

namespace Bot {

// What `eater play --headless` was asked to do.
struct PlaythroughOptions {
  // Levels to play to their end (the boss stage decided and paid).
  int levels = 3;
  // Gives up when a level has not ended after this much game time.
  float levelTimeoutSeconds = 600;
  // Data folder, seed, frame delta, SDK platform, backend: what the play is booted with.
  Boot::BootSettings boot;
  // Called around every frame, after the bot has made its moves and after the frame, so a
  // measurement can tell the game's frames from the bot's own work.
  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
  // Where the screenshot tour writes its pictures (a rendering backend needed); empty: no tour.
  std::filesystem::path screenshotDir;
};

}  // namespace Bot
