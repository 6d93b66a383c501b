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
  // The scene to start in; empty starts the game from build index 0.
  std::string scene;
  // Frames to play; 0 plays until the window closes (headless: 600).
  int frames = 0;
  // Written as a PNG at the last frame.
  std::optional<std::filesystem::path> screenshot;
  std::filesystem::path dataDir;
  std::optional<std::uint32_t> seed;
};

}  // namespace Play
