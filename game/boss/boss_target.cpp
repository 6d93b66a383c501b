/*
 * Works out the boss's health from the base health and the stored level, 0 if none is stored, and
 * writes it to the label on enabling.
 */
#include "game/boss/boss_target.h"

#include <string>

#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"

void RegisterBossTarget() {
  Engine::RegisterComponent<BossTarget>(
      "BossTarget", {Engine::Field("label", &BossTarget::label), Engine::Field("baseHealth", &BossTarget::baseHealth)});
}

void BossTarget::OnEnabled() {
  const int target = BossHealthAtLevel(baseHealth, Engine::Preferences::GetInt("Level", 0));
  if (Engine::Text* text = label.Get()) text->text = "目标 " + std::to_string(target);
}
