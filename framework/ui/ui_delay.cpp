/*
 * Runs a callback once after a real-time wait, as a routine whose id After returns and Stop takes
 * to cancel it.
 */
#include "framework/ui/ui_delay.h"

#include "engine/core/world.h"
#include "engine/routines/routine.h"

namespace ZembraFramework::UiDelay {
namespace {
// Parameters are taken by value so that the suspended coroutine owns them after After has
// returned.
Engine::Routine Wait(float seconds, std::function<void()> callback) {
  co_await Engine::SecondsRealtime{seconds};
  if (callback) callback();
}
}  // namespace

std::uint64_t After(float seconds, std::function<void()> callback) {
  return Engine::World::Current().Routines().Start(Wait(seconds, std::move(callback)), nullptr);
}

void Stop(std::uint64_t id) {
  // An id of 0 is ignored, and so is any call once no world exists.
  if (id && Engine::World::Exists()) Engine::World::Current().Routines().Stop(id);
}

}  // namespace ZembraFramework::UiDelay
