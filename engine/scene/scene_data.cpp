/*
 * Turns scene and prefab files into shared, read-only SceneData. LoadPrefab and LoadScene go
 * through LoadCached, which finds the file, reads its bytes and hands them to Parse. Parse ends in
 * FromData, which also takes data already in memory and checks only the outer form; what the
 * objects contain is checked when they are built.
 */
#include "engine/scene/scene_data.h"

#include <map>
#include <mutex>

#include "engine/assets/resources.h"
#include "engine/scene/json_data.h"
#include "engine/scene/scene_tree.h"

namespace Engine {

// Defined here, where Tree is complete, because unique_ptr needs that to delete it.
SceneData::~SceneData() = default;

std::shared_ptr<const SceneData> SceneData::Parse(std::string_view text, std::string source) {
  DataValue file;
  try {
    file = ParseJsonData(text);
  } catch (const JsonDataError& e) {
    // Syntax errors and numbers no double holds alike.
    throw SceneLoadError(source + ": " + e.what());
  }
  return FromData(std::move(file), std::move(source));
}

std::shared_ptr<const SceneData> SceneData::FromData(DataValue file, std::string source) {
  // Looked up and checked before file is moved, as the pointer leads into it.
  const DataValue* objects = file.Find("objects");
  if (!objects || !objects->IsList())
    throw SceneLoadError(source + ": /: expected an object with an \"objects\" array");
  auto data = std::shared_ptr<SceneData>(new SceneData());
  data->source = std::move(source);
  data->tree = std::make_unique<Tree>();
  data->tree->file = std::move(file);
  return data;
}

namespace {

// Parsed files are kept: prefabs are instantiated many times.
std::shared_ptr<const SceneData> LoadCached(std::string_view resourcePath, const std::vector<std::string_view>& ext) {
  // One cache serves scenes and prefabs, keyed by the path found, so a file edited later is not
  // read again. A failed read or parse adds no entry, and the next call tries again.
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

}  // namespace Engine
