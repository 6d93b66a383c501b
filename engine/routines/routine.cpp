/*
 * Passes control between nested routines and records what a routine waits for. Awaiting a routine
 * makes it the entry's leaf and starts it at once; when it ends, its caller becomes the leaf again
 * and continues. The timed and conditional waits only fill in the entry's wait and need an active
 * RoutineRunner.
 */
#include "engine/routines/routine.h"

#include "engine/routines/routine_runner.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // Back to the awaiting routine, which becomes the innermost one again.
    if (p.entry) p.entry->leaf = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
    return p.continuation;
  }
  // Nobody awaits this routine, so the no-op handle returns control to whoever resumed it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
  promise_type& child = handle.promise();
  child.continuation = caller;
  // Sharing the caller's entry lets a wait at any depth land in the same place.
  child.entry = caller.promise().entry;
  if (child.entry) child.entry->leaf = handle;
  return handle;
}

void Routine::await_resume() {
  // A child's exception surfaces here, inside the routine that awaited it.
  if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

namespace {
RoutineEntry& EntryOf(std::coroutine_handle<Routine::promise_type> h) {
  // A routine only ever awaits while the runner resumes it, so it has an entry.
  return *h.promise().entry;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  EntryOf(h).wait = WaitNextFrame{RoutineRunner::Active().Now().frameCount};
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  // Stored as a point in time: 2 seconds awaited at time 10 gives 12.
  EntryOf(h).wait = WaitScaledTime{RoutineRunner::Active().Now().time + seconds};
}

void SecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  EntryOf(h).wait = WaitUnscaledTime{RoutineRunner::Active().Now().unscaledTime + seconds};
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  EntryOf(h).wait = WaitCondition{ready};
}

bool RoutineHandle::IsRunning() const { return id != 0 && RoutineRunner::Active().IsRunning(id); }

void RoutineHandle::Stop() const {
  if (id != 0) RoutineRunner::Active().Stop(id);
}

}  // namespace Engine
