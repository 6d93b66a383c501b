#pragma once
#include <any>
#include <functional>

#include "engine/core/component.h"

namespace ZembraFramework {

// A repeating timer on a scene object, advanced every frame by scaled time. It
// fires at most once per frame and keeps the excess of a long frame for the next.
class TimerObject : public Engine::Component {
 public:
  using Callback = std::function<void(TimerObject*)>;

  // The caller's own value.
  std::any Custom;
  bool _running = false;
  float _curTime = 0;
  float _allTime = 0;
  int _triggerCount = 0;
  float _duration = 0;
  Callback _callback;

  bool IsRunning() const { return _running; }
  float CurTime() const { return _curTime; }
  float AllTime() const { return _allTime; }
  int TriggerCount() const { return _triggerCount; }
  float DurationTime() const { return _duration; }

  void SetData(Callback callback, float duration, std::any custom = {});
  void StartTimer();
  // Starts and fires once at once.
  void ImmediateStart();
  void Pause();
  // Resumes the period where it stopped.
  void Continue();
  // Clears the counts and times, then fires at once with TriggerCount 0.
  void Restart();
  // Stops and removes this component at the end of the frame.
  void Kill();

  void OnUpdate() override;

 private:
  void Fire();
};

}  // namespace ZembraFramework
