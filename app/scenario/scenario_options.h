#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class World;
class InputBackend;
}  // namespace Engine

namespace Scenario {

// What `eater run --headless` was asked to do.
struct ScenarioOptions {
  std::string scene;    // by name, or
  int buildIndex = -1;  // by build index
  std::optional<std::filesystem::path> script;
  int frames = 600;  // without a script
  std::filesystem::path dataDir;
  float dt = 1.0f / 60.0f;
  std::optional<std::uint32_t> seed;
  // The SDK's platform: "android" talks to the native stand-in, "editor" plays
  // ads and platform services with local dialogs.
  std::string sdk = "android";
  // Attaches the output backends to the new world before its first frame; the
  // app chooses them in one place at start-up. Unset, every output is headless.
  std::function<void(Engine::World&)> attachBackends;
  // The world's input; empty for scripted input, which the script's pointer and key steps need.
  std::function<std::unique_ptr<Engine::InputBackend>()> makeInputBackend;
};

}  // namespace Scenario
