#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Scenario {

// What `eater run --headless` was asked to do.
struct ScenarioOptions {
  std::string scene;          // by name, or
  int buildIndex = -1;        // by build index
  std::optional<std::filesystem::path> script;
  int frames = 600;           // without a script
  std::filesystem::path dataDir;
  float dt = 1.0f / 60.0f;
  std::optional<std::uint32_t> seed;
};

}  // namespace Scenario
