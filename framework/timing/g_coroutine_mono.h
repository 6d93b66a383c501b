#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/component.h"

namespace ZembraFramework {

// The persistent routine runner: every framework routine (requests, loads,
// delays) runs on this component, so they continue across scene loads and stop
// when it is destroyed. It also drains the main-thread queue once per frame.
class GCoroutineMono : public Engine::Component {
 public:
  // Actions handed to the main thread. The lock is held only to append or to
  // take one action; `count` lets the drain look without it.
  struct MainThreadQueue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
    std::atomic<size_t> count;  // zero: value-initialised
  };
  static inline MainThreadQueue executeOnMainThreadQueue;

  // Routines of the runner that can be started by name.
  std::map<std::string, std::function<Engine::Routine()>, std::less<>> routineMethods;

  // Calls callback after `time` seconds of scaled time, never before the next frame.
  Engine::RoutineHandle Delay(float time, std::function<void()> callback);
  // Any thread may call this; the action runs in a later frame's update on the main thread.
  static void ExecuteOnMainThread(std::function<void()> action);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void DrainMainThreadQueue();
};

}  // namespace ZembraFramework
