/*
 * Reads and writes the current world's FrameClock, which World::Step advances; without a world,
 * World::Current() throws. Nothing is cached here.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace Engine {

// Returns the fixed step while fixed hooks run, so the same movement code works in both kinds of
// update.
float Time::DeltaTime() {
  return World::Current().Clock().inFixedStep ? World::Current().Clock().fixedDeltaTime
                                              : World::Current().Clock().deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().Clock().unscaledDeltaTime; }
float Time::TimeScale() { return World::Current().Clock().timeScale; }
// Negative scales become 0. A new scale counts from the next frame, as Step has already computed
// this one's deltaTime.
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = scale < 0 ? 0 : scale; }
float Time::TimeSinceStart() { return static_cast<float>(World::Current().Clock().time); }
double Time::TimeAsDouble() { return World::Current().Clock().time; }
double Time::UnscaledTimeAsDouble() { return World::Current().Clock().unscaledTime; }
float Time::FixedDeltaTime() { return World::Current().Clock().fixedDeltaTime; }
int Time::FrameCount() { return World::Current().Clock().frameCount; }
int Time::TargetFrameRate() { return World::Current().Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { World::Current().Clock().targetFrameRate = fps; }

}  // namespace Engine
