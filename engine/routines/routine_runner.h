#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/routines/routine_frame_pool.h"

namespace Engine {

// One started routine: its outermost coroutine, the innermost one now running,
// and what that one waits for.
struct RoutineEntry {
  std::uint64_t id = 0;
  // Who started it, by identity only: the world stops an owner's routines as the
  // owner is deactivated or destroyed, so a routine never outlives it.
  const void* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<Routine::promise_type> leaf;
  RoutineWait wait;
  bool running = false;
  bool stopped = false;

  static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
  static void operator delete(void* entry, std::size_t size) noexcept { RoutineFramePool::Release(entry, size); }
};

// Resumes routines whose wait is over, once per frame, on the main thread.
class RoutineRunner {
 public:
  // The frame's times as the world last set them; awaitables count their waits from them.
  struct Clock {
    int frameCount = 0;
    double time = 0;          // scaled seconds
    double unscaledTime = 0;  // unscaled seconds
  };

  ~RoutineRunner();

  // Runs the first step at once. owner (null for none) only names the routine for StopOwnedBy.
  std::uint64_t Start(Routine routine, const void* owner);
  void Stop(std::uint64_t id);
  void StopOwnedBy(const void* owner);
  bool IsRunning(std::uint64_t id) const;
  size_t Count() const;

  // The frame's routine step: resume every routine whose wait is over.
  void Resume(int frameCount, double scaledTime, double unscaledTime);
  // Frees routines that were stopped or whose owner is gone.
  void Collect();

  // Frame step 1, as the clock advances.
  void SetClock(Clock now) { clock = now; }
  const Clock& Now() const { return clock; }

  // The entry of the routine being resumed right now (awaitables record their wait on it).
  static RoutineEntry* Current();
  // The running world's runner, for handles and awaitables; the world sets it while it
  // exists. Throws std::logic_error when no world is running.
  static RoutineRunner& Active();
  static void SetActive(RoutineRunner* runner);

 private:
  void Step(RoutineEntry& entry);
  bool Ready(const RoutineEntry& entry, int frameCount, double scaledTime, double unscaledTime) const;

  std::vector<std::unique_ptr<RoutineEntry>> entries;
  std::uint64_t nextId = 1;
  Clock clock;
};

}  // namespace Engine
