#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(r.get());
  return out;
}

}  // namespace Engine
