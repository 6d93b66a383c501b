#pragma once
#include "engine/core/event.h"

namespace ZembraFramework {

// The frame hooks that GameLoader relays; subscribers run in subscription order.
class FrameworkEvent {
 public:
  FrameworkEvent() = delete;

  static inline Engine::Event<void()> MonoUpdate;
  static inline Engine::Event<void()> MonoFixedUpdate;
  static inline Engine::Event<void()> MonoLateUpdate;
  // true when the app is paused, false when it resumes.
  static inline Engine::Event<void(bool)> MonoApplicationPause;
  static inline Engine::Event<void()> MonoApplicationQuit;
};

}  // namespace ZembraFramework
