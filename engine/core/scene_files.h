#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class SceneData;
class Transform;
class World;

// What the world needs of scene and prefab files: reading them and building their
// objects. The world knows files only through this; engine/scene implements it and
// the engine's composition hands it to every world it creates.
class SceneFiles {
 public:
  virtual ~SceneFiles() = default;
  // A scene by name; null when it has no file. Throws SceneLoadError for a malformed file.
  virtual std::shared_ptr<const SceneData> LoadScene(std::string_view name) = 0;
  // A prefab resource ("Prefabs/CW_Alert"); null when missing. Throws SceneLoadError.
  virtual std::shared_ptr<const SceneData> LoadPrefab(std::string_view path) = 0;
  // The file the data was read from, for the loaded scene's path.
  virtual const std::string& Source(const SceneData& data) = 0;
  // The build list's scene at an index ("" for none) and the index of a scene (-1 for
  // none); both throw SceneLoadError when the build list does not read.
  virtual std::string NameOf(int buildIndex) = 0;
  virtual int IndexOf(std::string_view name) = 0;
  // Builds the objects of data under parent, or as roots of the world's active scene;
  // returns the first root. Throws SceneLoadError naming the file and place.
  virtual GameObject* Build(World& world, const SceneData& data, Transform* parent) = 0;
  // The data of a live object tree, for cloning.
  virtual std::shared_ptr<const SceneData> Capture(const GameObject& original) = 0;
};

}  // namespace Engine
