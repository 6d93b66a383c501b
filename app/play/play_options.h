#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Play {

// What `eater play` was asked to do, beyond the boot settings.
struct PlayOptions {
  // Forces the headless playthrough even where a window could open.
  bool headless = false;
  int width = 1280;
  int height = 720;
  // In a window: the scene to start in (empty: the game from build index 0)
  // and the frames to play (0: until the window closes).
  std::string scene;
  int frames = 0;
  // Headless, or in a window with `bot`: the levels the playthrough bot plays to their end.
  int levels = 3;
  // In a window: the runner's JSON-lines steps (bot steps included) played with the
  // picture drawn, then one frame more, which `screenshot` photographs.
  std::optional<std::filesystem::path> steps;
  // Written as a PNG at the last frame.
  std::optional<std::filesystem::path> screenshot;
  // In a window: the playthrough bot plays `levels` levels with the picture drawn,
  // and (when set) photographs the game's screens into this folder.
  bool bot = false;
  std::filesystem::path screenshotDir;
  // Writes the session to this file as a runner script when it ends.
  std::optional<std::filesystem::path> record;
  // Every log line in the terminal, not only the real problems.
  bool verbose = false;
};

}  // namespace Play
