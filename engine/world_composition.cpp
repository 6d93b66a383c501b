#include "engine/core/world.h"
#include "engine/engine_registration.h"
#include "engine/scene/scene_file_loader.h"

namespace Engine {

// The engine's composition: every world reads its scenes from the asset files and
// knows the engine's component types. Defined here, above every subsystem, so
// that core itself depends on none of them.
World::World(WorldSettings settings) : World(std::move(settings), std::make_unique<SceneFileLoader>()) {
  RegisterEngineComponents();
}

}  // namespace Engine
