/*
 * Keeps the started routines in a list and drives them. Start takes over the coroutine frame and
 * runs it to its first wait; Resume then steps each entry whose wait is over and ends with
 * Collect, which frees the finished and stopped ones. Stopping only sets a flag, so a frame is
 * destroyed in Collect or with the runner, not in the middle of its own step.
 */
#include "engine/routines/routine_runner.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/log/log.h"

namespace Engine {
namespace {
RoutineEntry* currentEntry = nullptr;
RoutineRunner* activeRunner = nullptr;
}  // namespace

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries)
    if (e->root) e->root.destroy();
}

RoutineEntry* RoutineRunner::Current() { return currentEntry; }

RoutineRunner& RoutineRunner::Active() {
  if (!activeRunner) throw std::logic_error("no World exists");
  return *activeRunner;
}

void RoutineRunner::SetActive(RoutineRunner* runner) { activeRunner = runner; }

std::uint64_t RoutineRunner::Start(Routine routine, const void* owner) {
  if (!routine.Valid()) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId++;
  entry->owner = owner;
  entry->root = routine.Release();
  entry->root.promise().entry = entry.get();
  entry->leaf = entry->root;
  // The entry is on the heap, so this reference survives the move and growth of the list when the
  // first step starts further routines.
  RoutineEntry& ref = *entry;
  entries.push_back(std::move(entry));
  Step(ref);  // the first step runs at once
  return ref.id;
}

void RoutineRunner::Step(RoutineEntry& entry) {
  entry.wait = std::monostate{};
  entry.running = true;
  // Steps nest when a routine starts another, so the outer entry is put back afterwards; otherwise
  // its next wait would be recorded on the wrong entry.
  RoutineEntry* outer = currentEntry;
  currentEntry = &entry;
  entry.leaf.resume();
  currentEntry = outer;
  entry.running = false;
  // The root decides, not the leaf: a nested routine that finishes does not end the entry.
  if (entry.root.done()) {
    if (entry.root.promise().error) {
      entry.stopped = true;
      try {
        std::rethrow_exception(entry.root.promise().error);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed: ") + e.what());
      } catch (...) {
        Log::Exception("Routine failed with an unknown error");
      }
    }
    entry.stopped = true;
  }
}

void RoutineRunner::Stop(std::uint64_t id) {
  for (auto& e : entries)
    if (e->id == id) e->stopped = true;
}

void RoutineRunner::StopOwnedBy(const void* owner) {
  for (auto& e : entries)
    if (e->owner && e->owner == owner) e->stopped = true;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineRunner::Ready(const RoutineEntry& entry, int frameCount, double scaledTime, double unscaledTime) const {
  return std::visit(
      [&](const auto& w) -> bool {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, std::monostate>) return true;
        // Strictly greater: with afterFrame 10 the routine is ready from frame 11.
        if constexpr (std::is_same_v<W, WaitNextFrame>) return frameCount > w.afterFrame;
        if constexpr (std::is_same_v<W, WaitScaledTime>) return scaledTime >= w.until;
        if constexpr (std::is_same_v<W, WaitUnscaledTime>) return unscaledTime >= w.until;
        if constexpr (std::is_same_v<W, WaitCondition>) return !w.ready || w.ready();
        return true;
      },
      entry.wait);
}

void RoutineRunner::Resume(int frameCount, double scaledTime, double unscaledTime) {
  // Routines started during this pass wait for the next one.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *entries[i];
    // An entry still inside its own step is not suspended, and resuming it would be undefined
    // behaviour.
    if (entry.stopped || entry.running) continue;
    if (Ready(entry, frameCount, scaledTime, unscaledTime)) Step(entry);
  }
  Collect();
}

void RoutineRunner::Collect() {
  auto dead = [](const std::unique_ptr<RoutineEntry>& e) { return !e->running && e->stopped; };
  for (auto& e : entries)
    if (dead(e) && e->root) {
      // Coroutine handles do not own their frames, so erasing the entry alone would leak the
      // frame.
      e->root.destroy();
      e->root = {};
    }
  entries.erase(std::remove_if(entries.begin(), entries.end(), dead), entries.end());
}

}  // namespace Engine
