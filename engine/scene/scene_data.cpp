#include "engine/scene/scene_data.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/scene/json_text.h"
#include "engine/scene/scene_tree.h"

namespace Engine {

SceneData::~SceneData() = default;

std::shared_ptr<const SceneData> SceneData::Parse(std::string_view text, std::string source) {
  nlohmann::json j;
  try {
    j = ParseJson<nlohmann::json>(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers no double holds (out_of_range) alike.
    throw SceneLoadError(source + ": " + e.what());
  }
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw SceneLoadError(source + ": /: expected an object with an \"objects\" array");
  auto data = std::shared_ptr<SceneData>(new SceneData());
  data->source = std::move(source);
  data->tree = std::make_unique<Tree>();
  data->tree->json = std::move(j);
  return data;
}

namespace {

// Parsed files are kept: prefabs are instantiated many times.
std::shared_ptr<const SceneData> LoadCached(std::string_view resourcePath, const std::vector<std::string_view>& ext) {
  static std::map<std::string, std::shared_ptr<const SceneData>, std::less<>> cache;
  auto file = Resources::Find(resourcePath, ext);
  if (!file) return nullptr;
  const std::string key = file->string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) throw SceneLoadError(key + ": cannot be read");
  auto data = SceneData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key);
  cache.emplace(key, data);
  return data;
}

}  // namespace

std::shared_ptr<const SceneData> SceneData::LoadPrefab(std::string_view resourcePath) {
  return LoadCached(resourcePath, {".prefab"});
}

std::shared_ptr<const SceneData> SceneData::LoadScene(std::string_view sceneName) {
  return LoadCached("Scenes/" + std::string(sceneName), {".scene"});
}

namespace {

std::vector<std::string> ReadBuildList() {
  std::vector<std::string> names;
  auto file = Resources::Find("build", {".json"});
  if (!file) return names;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return names;
  try {
    auto j = ParseJson<nlohmann::json>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    for (const auto& n : j.at("scenes"))
      if (n.is_string()) names.push_back(n.get<std::string>());
  } catch (const nlohmann::json::exception& e) {
    throw SceneLoadError(file->string() + ": " + e.what());
  }
  return names;
}

}  // namespace

int BuildList::IndexOf(std::string_view sceneName) {
  auto names = ReadBuildList();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == sceneName) return static_cast<int>(i);
  return -1;
}

std::string BuildList::NameOf(int buildIndex) {
  auto names = ReadBuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return {};
  return names[static_cast<size_t>(buildIndex)];
}

int BuildList::Count() { return static_cast<int>(ReadBuildList().size()); }

}  // namespace Engine
