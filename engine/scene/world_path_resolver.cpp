/*
 * Finds an object by path in the running world, giving null for a destroyed one.
 */
#include "engine/scene/world_path_resolver.h"

#include "engine/core/world.h"

namespace Engine {

GameObject* WorldPathResolver::ResolveObject(std::string_view path) {
  GameObject* found = world.FindByPath(path);
  return found && !found->IsDestroyed() ? found : nullptr;
}

}  // namespace Engine
