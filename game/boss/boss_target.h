#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/boss/boss_health.h"

// Shows the goal of the level before and during play: the health the boss of
// the stored level will have, which the eaten count must reach to beat it.
class BossTarget : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> label;
  // The base health of the bosses' templates.
  int baseHealth = kBossBaseHealth;

  void OnEnabled() override;
};
