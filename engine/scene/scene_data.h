#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/data_value.h"
#include "engine/core/scene_load_error.h"

namespace Engine {

// A parsed scene or prefab file: an object tree with components and field values.
//
// File form (JSON):
//   {"objects": [OBJECT, ...]}           a scene, or a prefab with one root
//   OBJECT = {"name": "Player", "tag": "Player", "layer": 0, "active": true,
//             "position": [x,y,z], "rotation": [ex,ey,ez] (Euler degrees), "scale": [x,y,z],
//             "components": [{"type": "PlayerController", "enabled": true, "fields": {...}}],
//             "children": [OBJECT, ...]}
// A field that refers to an object or a component names it by "/" path from a root
// of the same file: {"object": "Canvas/Joystick"} or {"object": "Canvas/Joystick",
// "component": "Joystick"}.
class SceneData {
 public:
  // Parses text; source names the file in error messages. Throws SceneLoadError.
  static std::shared_ptr<const SceneData> Parse(std::string_view text, std::string source);
  // The same from data already read (a live object tree's capture), checked as a file is.
  static std::shared_ptr<const SceneData> FromData(DataValue file, std::string source);
  // Loads a resource file by path and extension list; null when missing. Throws SceneLoadError.
  static std::shared_ptr<const SceneData> LoadPrefab(std::string_view resourcePath);
  static std::shared_ptr<const SceneData> LoadScene(std::string_view sceneName);

  const std::string& Source() const { return source; }
  struct Tree;
  const Tree& Root() const { return *tree; }

  ~SceneData();

 private:
  SceneData() = default;
  std::string source;
  std::unique_ptr<Tree> tree;
};

}  // namespace Engine
