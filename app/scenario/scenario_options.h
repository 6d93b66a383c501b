#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class World;
}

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
  // Attaches the output backends to the new world before its first frame; the
  // app chooses them in one place at start-up. Unset, every output is headless.
  std::function<void(Engine::World&)> attachBackends;
};

}  // namespace Scenario
