#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Play {

// What `eater play` was asked to do.
struct PlayOptions {
  // Forces the headless playthrough even where a window could open.
  bool headless = false;
  int width = 1280;
  int height = 720;
  // In a window: the scene to start in (empty: the game from build index 0)
  // and the frames to play (0: until the window closes).
  std::string scene;
  int frames = 0;
  // Headless: the levels the playthrough bot plays to their end, and its frame delta.
  int levels = 3;
  float dt = 1.0f / 60.0f;
  // Written as a PNG at the last frame.
  std::optional<std::filesystem::path> screenshot;
  // In a window: the playthrough bot plays `levels` levels with the picture drawn,
  // and (when set) photographs the game's screens into this folder.
  bool bot = false;
  std::filesystem::path screenshotDir;
  std::filesystem::path dataDir;
  std::optional<std::uint32_t> seed;
  // Writes the session to this file as a runner script when it ends.
  std::optional<std::filesystem::path> record;
};

}  // namespace Play
