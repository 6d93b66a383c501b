#pragma once
// The first level scene with extra items in its file, written for a benchmark,
// and a world that loads scenes one after another from a blank one.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/game_registration.h"
#include "tests/support/temp_dir.h"

namespace ExtraItems {

inline constexpr int kEdibleLayer = 8;
inline constexpr float kField = 38;

// Scene data as the scene generator writes it: members in the order given,
// numbers as floats in the fewest digits that read back as the same float.
using SceneJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

inline SceneJson Vec(float x, float y, float z) { return SceneJson::array({x, y, z}); }

// Level1 with count extra items under one root, written below root as a scene.
inline std::string WriteLevel(const std::filesystem::path& root, int count) {
  const auto file = Engine::Resources::Find("Scenes/Level1", {".scene"});
  const auto bytes = file ? Engine::ReadFileBytes(*file) : std::nullopt;
  if (!bytes) throw std::runtime_error("Scenes/Level1 not found");
  SceneJson scene = SceneJson::parse(bytes->begin(), bytes->end());
  SceneJson items = SceneJson::array();
  std::uint32_t seed = 2026;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    const float edge = i % 5 == 0 ? 0.02f : 0.2f + next() * 0.4f;
    SceneJson mesh = {{"type", "MeshRenderer"},
                      {"fields", {{"mesh", "Cube"}, {"sharedMaterial", {{"color", {0.9f, 0.5f, 0.3f, 1}}}}}}};
    SceneJson body = {{"name", "Body"},
                      {"layer", kEdibleLayer},
                      {"scale", Vec(edge, edge, edge)},
                      {"components", SceneJson::array({mesh, {{"type", "BoxCollider"}}})}};
    items.push_back({{"name", "Extra " + std::to_string(i)},
                     {"position", Vec(next() * 2 * kField - kField, edge * 0.5f + 0.1f, next() * 2 * kField - kField)},
                     {"rotation", Vec(0, next() * 360, 0)},
                     {"children", SceneJson::array({body})}});
  }
  scene["objects"].push_back({{"name", "Extra Items"}, {"children", std::move(items)}});
  const std::string name = "Level1Plus" + std::to_string(count);
  std::filesystem::create_directories(root / "Scenes");
  std::ofstream(root / "Scenes" / "Blank.scene") << R"({"objects": []})";
  std::ofstream(root / "Scenes" / (name + ".scene")) << scene.dump();
  return name;
}

struct Loader {
  Testing::TempDir data, assets;
  std::unique_ptr<Engine::World> world;

  Loader() {
    Engine::Log::SetStandardErrorSink(false);
    RegisterGameComponents();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    Engine::Resources::AddRoot(assets.Path());
    Engine::Preferences::SetFloat("Time", 1e6f);
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    world->Step();
  }
  ~Loader() { Engine::Resources::RemoveRoot(assets.Path()); }

  // From the request to the end of the first frame of the scene; ns of this thread.
  // Each load starts from a blank scene: unloading the one before is timed apart.
  double Load(const std::string& scene) {
    unload[current].push_back(Time("Blank"));
    current = scene;
    return Time(scene);
  }
  double Time(const std::string& scene) {
    const double start = SideBySide::ThreadNanos();
    world->LoadSceneNow(scene);
    world->Step();
    return SideBySide::ThreadNanos() - start;
  }
  std::string current;
  std::map<std::string, std::vector<double>> unload;  // by the scene left
};

}  // namespace ExtraItems
