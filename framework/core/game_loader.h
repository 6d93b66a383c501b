#pragma once
#include "engine/core/component.h"

namespace ZembraFramework {

// The bootstrap component: starts the framework once, survives scene loads and
// relays the frame, pause and quit notifications to FrameworkEvent.
class GameLoader : public Engine::Component {
 public:
  bool _isInit = false;
  // Carries the eater's score from a level to the boss stage.
  static inline int attackNun = 0;

  void OnCreate() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
};

}  // namespace ZembraFramework
