#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace Engine {
class World;
}

namespace Bot {

// What `eater play --headless` was asked to do.
struct PlaythroughOptions {
  // Levels to play to their end (the boss stage decided and paid).
  int levels = 3;
  std::optional<std::uint32_t> seed;
  std::filesystem::path dataDir;
  float dt = 1.0f / 60.0f;
  // Gives up when a level has not ended after this much game time.
  float levelTimeoutSeconds = 600;
  // The output backends, as the app chooses them; unset, everything is headless.
  std::function<void(Engine::World&)> attachBackends;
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
