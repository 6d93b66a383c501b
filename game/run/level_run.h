#pragma once
#include "engine/core/component.h"

// What the parts of a level read of the level being played, kept by its flow
// (GameManager) and read by the eater, which knows nothing of the flow.
class LevelRun : public Engine::Component {
 public:
  // The stored "Level" as the scene started.
  int currentLevelno = 0;
  // Eaten objects count only once this is true.
  bool gameStarted = false;
};
