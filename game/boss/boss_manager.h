#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// The boss stage's set-up: places the boss the stored "BossIndex" picks and
// holds the two outcome panels.
class BossManager : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> winPanel;
  Engine::Ref<Engine::GameObject> retryPanel;
  // Boss templates, by "BossIndex"; the progression needs at least four.
  std::vector<Engine::Ref<Engine::GameObject>> bossPrefabs;

  void OnCreate() override;
};
