#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/world_system.h"

namespace Engine {

class ParticleSystem;

// The world's enabled particle systems, for whatever draws them: each joins
// as it is enabled and leaves as it is disabled or destroyed, so the drawing
// needs no walk of the scenes and no list of its own.
class ParticleRegistry : public WorldSystem {
 public:
  void Add(ParticleSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
  }
  void Remove(ParticleSystem* system) { std::erase(systems, system); }
  // In the order they were enabled.
  const std::vector<ParticleSystem*>& Systems() const { return systems; }

 private:
  std::vector<ParticleSystem*> systems;
};

}  // namespace Engine
