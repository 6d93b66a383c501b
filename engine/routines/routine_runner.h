#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_frame_pool.h"

namespace Engine {

class Component;

// One started routine: its outermost coroutine, the innermost one now running,
// and what that one waits for.
struct RoutineEntry {
  std::uint64_t id = 0;
  Ref<Component> owner;
  bool hasOwner = false;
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
  ~RoutineRunner();

  std::uint64_t Start(Routine routine, Component* owner);
  void Stop(std::uint64_t id);
  void StopOwnedBy(const Component* owner);
  bool IsRunning(std::uint64_t id) const;
  size_t Count() const;

  // The frame's routine step: resume every routine whose wait is over.
  void Resume(int frameCount, double scaledTime, double unscaledTime);
  // Frees routines that were stopped or whose owner is gone.
  void Collect();

  // The entry of the routine being resumed right now (awaitables record their wait on it).
  static RoutineEntry* Current();

 private:
  void Step(RoutineEntry& entry);
  bool Ready(const RoutineEntry& entry, int frameCount, double scaledTime, double unscaledTime) const;

  std::vector<std::unique_ptr<RoutineEntry>> entries;
  std::uint64_t nextId = 1;
};

}  // namespace Engine
