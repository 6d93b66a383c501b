/*
 * Puts timers on scene objects as components and hands them back to the caller. Create chooses the
 * carrying object, adds the component and gives it its data but leaves it stopped; Start and
 * ImmediateStart then differ only in how they set it going. The manager keeps no list, so the
 * returned pointer is the caller's handle for pausing or killing the timer.
 */
#include "framework/timing/timer_manager.h"

#include "engine/core/game_object.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

TimerManager& TimerManager::Instance() { return Engine::ServiceLocator::Current().Get<TimerManager>(); }

TimerManager::TimerManager() { Utility::Debug::LogFM("TimerManager.init"); }

TimerObject* TimerManager::Create(TimerObject::Callback callback, float duration, Engine::GameObject* runObject,
                                  std::any custom) {
  if (!runObject) {
    // An object named by the caller wins; the coroutine runner's object is asked for only when
    // none was given, and it may be missing too, hence the second test below.
    if (GCoroutineMono* runner = CoroutineManager::Instance().GetRunObject()) runObject = &runner->GetGameObject();
  }
  if (!runObject) {
    Utility::Debug::LogFM("TimerManager.Create.fail runObject not exit");
    return nullptr;
  }
  auto* timer = runObject->AddComponent<TimerObject>();
  timer->SetData(std::move(callback), duration, std::move(custom));
  return timer;
}

TimerObject* TimerManager::Start(TimerObject::Callback callback, float duration, Engine::GameObject* runObject,
                                 std::any custom) {
  TimerObject* timer = Create(std::move(callback), duration, runObject, std::move(custom));
  if (timer) timer->StartTimer();
  return timer;
}

TimerObject* TimerManager::ImmediateStart(TimerObject::Callback callback, float duration, Engine::GameObject* runObject,
                                          std::any custom) {
  TimerObject* timer = Create(std::move(callback), duration, runObject, std::move(custom));
  if (timer) timer->ImmediateStart();
  return timer;
}

}  // namespace ZembraFramework
