/*
 * Carries routines, delays and queued actions on the main thread. Other threads append through
 * ExecuteOnMainThread, and OnUpdate drains the queue once per frame, with the static queue's lock
 * and counter linking the two sides.
 */
#include "framework/timing/g_coroutine_mono.h"

#include <exception>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
namespace {

Engine::Routine DelayRoutine(float time, std::function<void()> callback) {
  // A negative or NaN time counts as 0.
  const double due = Engine::Time::TimeAsDouble() + (time > 0 ? time : 0.0f);
  // Holds the callback back by a frame even for a time of 0, when the condition below is already
  // true.
  co_await Engine::NextFrame{};
  co_await Engine::Until{[due] { return Engine::Time::TimeAsDouble() >= due; }};
  if (callback) callback();
}

}  // namespace

void RegisterGCoroutineMono() { Engine::RegisterComponent<GCoroutineMono>("GCoroutineMono", {}); }

// Without this the holder object would go away with its scene, and all running routines with it.
void GCoroutineMono::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

void GCoroutineMono::OnUpdate() { DrainMainThreadQueue(); }

Engine::RoutineHandle GCoroutineMono::Delay(float time, std::function<void()> callback) {
  return StartRoutine(DelayRoutine(time, std::move(callback)));
}

void GCoroutineMono::ExecuteOnMainThread(std::function<void()> action) {
  MainThreadQueue& queue = executeOnMainThreadQueue;
  std::lock_guard guard(queue.lock);
  queue.actions.push_back(std::move(action));
  // Updated under the same lock as the deque, so the two agree whenever the lock is free.
  queue.count.store(queue.actions.size(), std::memory_order_release);
}

void GCoroutineMono::DrainMainThreadQueue() {
  MainThreadQueue& queue = executeOnMainThreadQueue;
  // Actions enqueued meanwhile (also by a running action) run in this same pass.
  while (queue.count.load(std::memory_order_acquire) > 0) {
    std::function<void()> action;
    {
      // The lock covers taking one action and ends before that action runs. An action may
      // therefore enqueue another; with the lock still held, that would deadlock.
      std::lock_guard guard(queue.lock);
      if (queue.actions.empty()) {
        Engine::Log::Exception("GCoroutineMono: the main-thread queue was empty when an action was expected");
      } else {
        action = std::move(queue.actions.front());
        queue.actions.pop_front();
      }
      queue.count.store(queue.actions.size(), std::memory_order_release);
    }
    // Skips an empty function, which would throw if called.
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      // The rest of the queue waits for the next frame.
      Engine::Log::Exception(std::string("GCoroutineMono: a main-thread action failed: ") + e.what());
      // The failed action has already left the queue, so it is not run again.
      return;
    } catch (...) {
      Engine::Log::Exception("GCoroutineMono: a main-thread action failed");
      return;
    }
  }
}

}  // namespace ZembraFramework
