/*
 * Climbs from the object to its root, putting each parent's name in front.
 */
#include "engine/core/object_path.h"

#include "engine/core/game_object.h"

namespace Engine {

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace Engine
