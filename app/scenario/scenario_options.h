#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/boot/boot_settings.h"
#include "app/scenario/bot_step.h"

namespace Scenario {

// What `eater run --headless` was asked to do.
struct ScenarioOptions {
  std::string scene;    // by name, or
  int buildIndex = -1;  // by build index
  std::optional<std::filesystem::path> script;
  int frames = 600;  // without a script
  // Data folder, seed, frame delta, SDK platform, backend: what the run is booted with.
  Boot::BootSettings boot;
  // Makes the player of "bot" steps; without one a bot step is refused.
  BotMaker bot;
};

}  // namespace Scenario
