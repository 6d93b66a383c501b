#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The build list: build index to scene name, from "build.json" in the assets.
// A list that does not read throws SceneLoadError.
class BuildList {
 public:
  // -1 when the scene is not in the list.
  static int IndexOf(std::string_view sceneName);
  // "" when the index is outside the list.
  static std::string NameOf(int buildIndex);
  static int Count();
};

}  // namespace Engine
