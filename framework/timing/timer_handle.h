#pragma once
#include <utility>

#include "engine/core/ref.h"
#include "framework/timing/timer_object.h"

namespace ZembraFramework {

// A timer from TimerManager that is killed when the handle is dropped or reset,
// for a holder whose life is shorter than the timer's object (a component whose
// timer runs on the persistent "GCoroutineMono"). Move-only; harmless once the
// timer is gone. Release lets the timer run on unheld.
class [[nodiscard]] TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(TimerObject* timer) : timer(timer) {}
  TimerHandle(TimerHandle&& other) noexcept : timer(std::exchange(other.timer, {})) {}
  TimerHandle& operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      timer = std::exchange(other.timer, {});
    }
    return *this;
  }
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { Reset(); }

  // The held timer, or null once it is gone.
  TimerObject* Get() const { return timer.Get(); }
  TimerObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Kills the timer now; a second call does nothing.
  void Reset() {
    if (TimerObject* held = std::exchange(timer, {}).Get(); held && !held->IsDestroyed()) held->Kill();
  }
  // Stops holding the timer without killing it.
  TimerObject* Release() { return std::exchange(timer, {}).Get(); }

 private:
  Engine::Ref<TimerObject> timer;
};

}  // namespace ZembraFramework
