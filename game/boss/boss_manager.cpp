/*
 * Clones the template chosen by the stored index under this object when the stage is created, and
 * only logs when there is none to clone.
 */
#include "game/boss/boss_manager.h"

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"

void RegisterBossManager() {
  Engine::RegisterComponent<BossManager>("BossManager", {Engine::Field("winPanel", &BossManager::winPanel),
                                                         Engine::Field("retryPanel", &BossManager::retryPanel),
                                                         Engine::Field("bossPrefabs", &BossManager::bossPrefabs)});
}

void BossManager::OnCreate() {
  const int index = Engine::Preferences::GetInt("BossIndex", 0);
  Engine::Log::Info(std::to_string(index));
  // A missing key reads as 0, the first template. A negative index, one past the end and an empty
  // entry all give null.
  const Engine::GameObject* boss =
      index >= 0 && index < static_cast<int>(bossPrefabs.size()) ? bossPrefabs[index].Get() : nullptr;
  // A stored index the list cannot serve would leave the stage without a boss.
  if (!boss) return Engine::Log::Error("BossManager: no boss template at BossIndex " + std::to_string(index));
  Engine::GameObject* placed = GetWorld().Clone(*boss, &GetGameObject().GetTransform());
  placed->name = "Boss";
  // Activated explicitly, so a template kept inactive in the scene still yields a visible boss.
  placed->SetActive(true);
}
