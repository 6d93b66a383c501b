#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: it owns its root objects, in order.
class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  std::string path;

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
  std::vector<GameObject*> RootObjects() const;
  bool IsPersistent() const { return persistent; }

  ~Scene();

 private:
  friend class World;
  friend class Transform;
  std::vector<std::unique_ptr<GameObject>> roots;
  bool persistent = false;
};

}  // namespace Engine
