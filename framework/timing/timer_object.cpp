/*
 * Counts frame time and calls back each time a period is full. SetData supplies the callback and
 * period, the start methods set the timer running, and OnUpdate advances it until Pause or Kill.
 */
#include "framework/timing/timer_object.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterTimerObject() {
  Engine::RegisterComponent<TimerObject>(
      "TimerObject",
      {Engine::Field("_running", &TimerObject::_running), Engine::Field("_curTime", &TimerObject::_curTime),
       Engine::Field("_allTime", &TimerObject::_allTime), Engine::Field("_triggerCount", &TimerObject::_triggerCount),
       Engine::Field("_duration", &TimerObject::_duration)});
}

void TimerObject::SetData(Callback callback, float duration, std::any custom) {
  Custom = std::move(custom);
  _callback = std::move(callback);
  _duration = duration;
}

// Begins a new period but leaves the total time and trigger count as they were.
void TimerObject::StartTimer() {
  _running = true;
  _curTime = 0;
}

void TimerObject::ImmediateStart() {
  _running = true;
  _curTime = 0;
  // Raised before Fire, so the callback of a fresh timer reads a count of 1.
  _triggerCount += 1;
  Fire();
}

void TimerObject::Pause() { _running = false; }

void TimerObject::Continue() { _running = true; }

void TimerObject::Restart() {
  _allTime = 0;
  _triggerCount = 0;
  _curTime = 0;
  _running = true;
  Fire();
}

void TimerObject::Kill() {
  _running = false;
  Engine::World::Current().Destroy(this);
}

void TimerObject::OnUpdate() {
  if (!_running) return;
  const float dt = Engine::Time::DeltaTime();
  _curTime += dt;
  _allTime += dt;
  if (_curTime >= _duration) {
    // Subtracting keeps the excess. With a period of 1 and a frame of 2.5, it fires once and keeps
    // 1.5, so the next frame fires again.
    _curTime -= _duration;
    _triggerCount += 1;
    Fire();
  }
}

void TimerObject::Fire() {
  // A copy, so the callback may replace its own timer's data while it runs.
  if (Callback callback = _callback) callback(this);
}

}  // namespace ZembraFramework
