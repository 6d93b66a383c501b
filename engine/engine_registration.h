#pragma once

namespace Engine {

// Registers the engine's component types by name, for scene data and the scenario
// runner. Every world calls it as it starts; it does its work once per process.
void RegisterEngineComponents();

}  // namespace Engine
