#pragma once
#include <functional>

#include "engine/core/world.h"

namespace Testing {

// Steps frames until done() holds, letting the world's web transfers make
// progress between frames (up to waitMs each); false after maxFrames frames.
bool StepUntil(Engine::World& world, const std::function<bool()>& done, int maxFrames = 600, int waitMs = 10);

}  // namespace Testing
