/*
 * Keeps the tweens as entries and moves each along once per frame: it waits out the delay, takes
 * the start value, applies eased progress and completes. Killing and completing only mark an entry
 * finished; BeforeRoutines alone removes entries, after its loop, so callbacks can kill or add
 * tweens while it runs.
 */
#include "engine/anim/tween_runner.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace Engine {

std::uint64_t TweenRunner::Add(Ref<Component> target, float duration, std::function<void()> begin,
                               std::function<void(float)> apply) {
  auto e = std::make_unique<Entry>();
  e->id = nextId++;
  e->target = target;
  e->duration = std::max(0.0f, duration);
  e->begin = std::move(begin);
  e->apply = std::move(apply);
  // Each entry has its own allocation, so a reference to it stays valid when a callback adds
  // tweens and the vector grows.
  entries.push_back(std::move(e));
  return entries.back()->id;
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
  for (auto& e : entries)
    if (e->id == id && !e->finished) return e.get();
  return nullptr;
}

void TweenRunner::Complete(Entry& e) {
  // Marked first, so a callback that kills this same tween no longer finds it.
  e.finished = true;
  if (!e.target) return;
  // A tween completed during its delay has no start value yet, and apply reads it.
  if (!e.started) e.begin();
  // Bypasses the easing, so the tween ends on its target whatever the curve.
  e.apply(1);
  if (e.onComplete) {
    auto callback = std::move(e.onComplete);
    callback();
  }
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
  Entry* e = Find(id);
  if (!e) return;
  if (complete)
    Complete(*e);
  else
    e->finished = true;
}

int TweenRunner::KillAll(const Component& target, bool complete) {
  // Ids are gathered first because completing runs callbacks, which may add entries.
  std::vector<std::uint64_t> ids;
  for (auto& e : entries)
    if (!e->finished && e->target.Get() == &target) ids.push_back(e->id);
  for (std::uint64_t id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->finished && e->target; }));
}

void TweenRunner::BeforeRoutines() {
  const float dt = Time::DeltaTime();
  const float unscaledDt = Time::UnscaledDeltaTime();
  // Callbacks may start new tweens: they wait for the next frame.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries[i];
    if (e.finished) continue;
    if (!e.target) {
      e.finished = true;
      continue;
    }
    float step = e.unscaled ? unscaledDt : dt;
    if (!e.started) {
      if (e.delay > step) {
        e.delay -= step;
        continue;
      }
      // Time left over from the delay counts as movement: a delay of 0.1 and a step of 0.16 start
      // the tween 0.06 in.
      step -= e.delay;
      e.delay = 0;
      e.started = true;
      e.begin();
    }
    e.elapsed += step;
    // The small margin absorbs rounding in the summed steps. A zero duration completes here, so
    // the division below never meets it.
    if (e.elapsed + 1e-6f >= e.duration) {
      Complete(e);
      continue;
    }
    e.apply(Evaluate(e.ease, e.elapsed / e.duration));
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->finished; }),
                entries.end());
}

}  // namespace Engine
