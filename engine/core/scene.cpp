/*
 * Copies the root pointers into a separate list, which later changes to the roots leave as it was.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(Roots().size());
  for (const auto& r : Roots()) out.push_back(r.get());
  return out;
}

}  // namespace Engine
