#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/owned_objects.h"

namespace Engine {

class GameObject;

// A loaded scene: it owns its root objects, in order.
class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  std::string path;

  const OwnedList& Roots() const {
    OwnedObjects::CloseUp(roots, rootHoles);
    return roots;
  }
  std::vector<GameObject*> RootObjects() const;
  bool IsPersistent() const { return persistent; }

  ~Scene();

 private:
  friend class World;
  friend class Transform;
  friend struct OwnedObjects;
  mutable OwnedList roots;
  mutable bool rootHoles = false;  // roots has empty slots (OwnedObjects)
  bool persistent = false;
};

}  // namespace Engine
