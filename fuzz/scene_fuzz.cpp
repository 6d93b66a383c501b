// Scene and prefab files: parsed, then built (and cloned) into a world with the engine's component types.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/engine_registration.h"
#include "engine/scene/scene_data.h"

namespace {

// The world is built on the first call and kept for the life of the process, so the components are
// registered once and every input runs in the same world.
Engine::World& TheWorld() {
  static std::unique_ptr<Engine::World> world = [] {
    Engine::RegisterEngineComponents();
    const auto folder = std::filesystem::temp_directory_path() / "zembra-scene-fuzz";
    std::filesystem::create_directories(folder);
    return std::make_unique<Engine::World>(Engine::WorldSettings{folder, 1.0f / 60.0f});
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::World& world = TheWorld();
  try {
    auto scene = Engine::SceneData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.prefab");
    if (Engine::GameObject* root = world.Instantiate(*scene)) {
      world.Clone(*root);
    }
  } catch (const Engine::SceneLoadError&) {
  }
  // Runs after a rejected scene too: the world outlives the input, so the roots are destroyed and
  // one step is run before the next input uses it.
  for (Engine::GameObject* root : world.AllRoots()) world.Destroy(root);
  world.Step(1);
  return 0;
}
