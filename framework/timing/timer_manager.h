#pragma once
#include <any>

#include "engine/core/service_locator.h"
#include "framework/timing/timer_object.h"

namespace Engine {
class GameObject;
}

namespace ZembraFramework {

// Creates repeating frame-driven timers, reached as GI::Timer(). Each call adds a
// new TimerObject; without a runObject it goes on the persistent "GCoroutineMono".
class TimerManager {
 public:
  static TimerManager& Instance();

  // A running timer whose first firing comes after `duration` seconds; null
  // (with a log line) when there is no object to carry it.
  TimerObject* Start(TimerObject::Callback callback, float duration, Engine::GameObject* runObject = nullptr,
                     std::any custom = {});
  // The same, but it fires once before returning.
  TimerObject* ImmediateStart(TimerObject::Callback callback, float duration, Engine::GameObject* runObject = nullptr,
                              std::any custom = {});

 private:
  friend class Engine::ServiceLocator;
  TimerManager();
  TimerObject* Create(TimerObject::Callback callback, float duration, Engine::GameObject* runObject, std::any custom);
};

}  // namespace ZembraFramework
