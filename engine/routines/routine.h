#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/routines/routine_frame_pool.h"

namespace Engine {

struct RoutineEntry;

// What a suspended routine waits for.
struct WaitNextFrame {
  int afterFrame = 0;
};
struct WaitScaledTime {
  double until = 0;
};
struct WaitUnscaledTime {
  double until = 0;
};
struct WaitCondition {
  std::function<bool()> ready;
};
using RoutineWait = std::variant<std::monostate, WaitNextFrame, WaitScaledTime, WaitUnscaledTime, WaitCondition>;

// A routine: a C++20 coroutine that the world's runner resumes. It may only
// co_await the engine's awaitables (NextFrame, Seconds, SecondsRealtime, Until,
// a web request, or another Routine, which runs nested until it finishes).
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Release(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle, {}); }
  bool Valid() const { return static_cast<bool>(handle); }

  // Awaiting a routine runs it nested: the caller resumes when it finishes,
  // and an exception it threw is rethrown in the caller.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
  void await_resume();

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Awaitables. Each records its wait on the running routine's entry.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Seconds of scaled time: stands still while the time scale is 0.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Seconds of unscaled time.
struct SecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first routine pass in which ready() returns true.
struct Until {
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

// A handle to a started routine; Stop ends it at its current wait.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
  std::uint64_t Id() const { return id; }
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return id != 0; }

 private:
  std::uint64_t id = 0;
};

}  // namespace Engine
