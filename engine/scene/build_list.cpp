/*
 * Maps scene names to build indices and back by reading the "scenes" array of build.json anew on
 * each call, so nothing is cached between calls.
 */
#include "engine/scene/build_list.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene_load_error.h"
#include "engine/scene/json_text.h"

namespace Engine {

namespace {

std::vector<std::string> ReadBuildList() {
  std::vector<std::string> names;
  auto file = Resources::Find("build", {".json"});
  // A missing file counts as an empty list, not an error: Count gives 0 and IndexOf -1.
  if (!file) return names;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return names;
  try {
    auto j = ParseJson<nlohmann::json>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Entries that are not strings take no index: ["A", 5, "B"] puts B at 1. A missing "scenes"
    // key throws and becomes a SceneLoadError below.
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
  // For a name listed twice the lower index wins.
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
