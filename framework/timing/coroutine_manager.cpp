/*
 * Starts, delays and stops routines on one persistent runner component. Calls that start work get
 * the runner from GetRunObject, which makes a new one when the old is gone; without a world there
 * is none, and they return a none handle. ExecuteOnMainThread goes to a static function of the
 * runner's class instead, so it does not look for a runner.
 */
#include "framework/timing/coroutine_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

CoroutineManager& CoroutineManager::Instance() { return Engine::ServiceLocator::Current().Get<CoroutineManager>(); }

CoroutineManager::CoroutineManager() {
  Utility::Debug::LogFM("CoroutineManager init");
  GetRunObject();
}

GCoroutineMono* CoroutineManager::GetRunObject() {
  // The Ref reads null once the component is gone, which leads to a new runner below.
  if (GCoroutineMono* live = _coroutineMono.Get()) return live;
  if (!Engine::World::Exists()) return nullptr;
  Engine::GameObject* holder = Engine::World::Current().CreateObject("GCoroutineMono");
  _coroutineMono = holder->AddComponent<GCoroutineMono>();
  return _coroutineMono.Get();
}

Engine::RoutineHandle CoroutineManager::StartCoroutine(Engine::Routine routine) {
  GCoroutineMono* runner = GetRunObject();
  if (!runner) return {};
  return runner->StartRoutine(std::move(routine));
}

Engine::RoutineHandle CoroutineManager::StartCoroutine(std::string_view methodName) {
  GCoroutineMono* runner = GetRunObject();
  if (!runner) return {};
  auto it = runner->routineMethods.find(methodName);
  // A name registered with an empty function counts as unknown.
  if (it == runner->routineMethods.end() || !it->second) {
    Engine::Log::Error("Coroutine '" + std::string(methodName) + "' couldn't be started!");
    return {};
  }
  return runner->StartRoutine(it->second());
}

void CoroutineManager::Stop(const Engine::RoutineHandle& handle) {
  if (!handle) return;
  // Reads the Ref directly, so that stopping never creates a runner.
  if (GCoroutineMono* runner = _coroutineMono.Get()) runner->StopRoutine(handle);
}

Engine::RoutineHandle CoroutineManager::Delay(float time, std::function<void()> callback) {
  GCoroutineMono* runner = GetRunObject();
  if (!runner) return {};
  return runner->Delay(time, std::move(callback));
}

void CoroutineManager::ExecuteOnMainThread(std::function<void()> action) {
  GCoroutineMono::ExecuteOnMainThread(std::move(action));
}

}  // namespace ZembraFramework
