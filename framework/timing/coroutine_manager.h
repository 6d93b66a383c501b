#pragma once
#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "engine/routines/routine.h"
#include "framework/timing/g_coroutine_mono.h"

namespace ZembraFramework {

// The framework's routine runner service, reached as GI::GCoroutine(). Routines
// started here run on the persistent "GCoroutineMono" object.
class CoroutineManager {
 public:
  static CoroutineManager& Instance();

  // The first step runs before this returns.
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
  // A routine of the runner from its `routineMethods`; none (and an error line) for an unknown name.
  Engine::RoutineHandle StartCoroutine(std::string_view methodName);
  // Ends the routine at its current wait: no further step, none of its callbacks.
  // Nothing happens for a none handle or once the runner is gone.
  void Stop(const Engine::RoutineHandle& handle);
  Engine::RoutineHandle Delay(float time, std::function<void()> callback);
  void ExecuteOnMainThread(std::function<void()> action);
  // The runner component; a new one is made if the old one is gone and a world
  // runs (an engine restart); null without a world.
  GCoroutineMono* GetRunObject();

  Engine::Ref<GCoroutineMono> _coroutineMono;

 private:
  friend class Engine::ServiceLocator;
  CoroutineManager();
};

}  // namespace ZembraFramework
