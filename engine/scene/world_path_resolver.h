#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component_registry.h"

namespace Engine {

class World;

// Resolves references by path in the running world and assigns them at once:
// for values that arrive after a scene is built (an operation's arguments, a field
// set from a script), where every object a path can name already exists.
class WorldPathResolver : public ReferenceResolver {
 public:
  WorldPathResolver(World& world, std::string where) : world(world), where(std::move(where)) {}
  GameObject* ResolveObject(std::string_view path) override;
  void Defer(std::function<void()> assign) override { assign(); }
  std::string Where() const override { return where; }

 private:
  World& world;
  std::string where;
};

}  // namespace Engine
