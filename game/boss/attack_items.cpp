#include "game/boss/attack_items.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "game/audio/audio_manager.h"
#include "game/boss/boss.h"
#include "game/eating/items_manager.h"
#include "game/effects/hit_flash.h"
#include "game/storage/stored_values.h"
#include "game/storage/upgrade_keys.h"

namespace {

constexpr int kProjectilesPerVolley = 3;
constexpr float kNothingEatenDelay = 1;
constexpr float kAdvanceDelay = 3.5f;
constexpr int kLastOrderedLevel = 10;
constexpr int kLastOrderedBoss = 3;
// Past the ordered levels the next one is drawn from [0, kRandomLevels).
constexpr int kRandomLevels = 10;
// A retry from a stored level at or past this one starts again at the first level.
constexpr int kRetryFirstLevelFrom = 10;
// Damage per volley: this much for every full kHealthPerHitStep of the boss's health.
constexpr int kHealthPerHitStep = 100;
constexpr int kHitPerHealthStep = 5;
// Long enough to reach the boss from the throw points, short enough that misses do not pile up.
constexpr float kFlightSeconds = 1.5f;

}  // namespace

void RegisterAttackItems() {
  Engine::RegisterComponent<AttackItems>(
      "AttackItems",
      {Engine::Field("force", &AttackItems::force), Engine::Field("itemThrowInterval", &AttackItems::itemThrowInterval),
       Engine::Field("throwPoint", &AttackItems::throwPoint), Engine::Field("throwPoint1", &AttackItems::throwPoint1),
       Engine::Field("throwPoint2", &AttackItems::throwPoint2),
       Engine::Field("throwPointIndex", &AttackItems::throwPointIndex),
       Engine::Field("trailEffectPrefab", &AttackItems::trailEffectPrefab),
       Engine::Field("throwItemsFunCount", &AttackItems::throwItemsFunCount),
       Engine::Field("itemCount", &AttackItems::itemCount), Engine::Field("curItemCount", &AttackItems::curItemCount),
       Engine::Field("hit", &AttackItems::hit), Engine::Field("nextLevelButton", &AttackItems::nextLevelButton)},
      {Engine::Operation("StartThrow", &AttackItems::StartThrow),
       Engine::Operation("OnClickRetry", &AttackItems::OnClickRetry),
       Engine::Operation("OnClickNext", &AttackItems::OnClickNext),
       Engine::Operation("Haploclaim", &AttackItems::Haploclaim)});
}

Boss* AttackItems::TheBoss() const { return GetWorld().FindFirst<Boss>(); }

void AttackItems::OnStart() {
  itemCount = curItemCount = ItemsManager::EatenCount();
  Boss* boss = TheBoss();
  hit = (boss ? boss->health / kHealthPerHitStep : 0) * kHitPerHealthStep;
  const Engine::Ref<AttackItems> self(this);
  // The projectiles hang below this object, so the ones that hit the boss are this thrower's.
  if (boss)
    onProjectileHit = boss->projectileHit.Connect([self](Engine::GameObject& projectile, bool& taken) {
      AttackItems* thrower = self.Get();
      if (!thrower || taken || projectile.Parent() != &thrower->GetGameObject()) return;
      thrower->Recycle(projectile);
      taken = true;
    });
  if (Engine::Button* next = nextLevelButton.Get()) {
    onNextClick = next->onClick.Connect([self] {
      if (AttackItems* thrower = self.Get()) thrower->Haploclaim();
    });
  }
  Engine::Log::Error(std::to_string(hit));
  FillPool();
}

// As many projectiles as can be in flight at once, copied while the stage loads, so that the
// fight itself copies none.
void AttackItems::FillPool() {
  const Engine::GameObject* prefab = trailEffectPrefab.Get();
  if (!prefab) return;
  // The lower limit keeps a zero interval from dividing by zero and bounds the pool. At the
  // default 0.2, 1.5 / 0.2 = 7.5 rounds up to 8, and one more makes 9 volleys, or 27 projectiles.
  const float interval = std::max(itemThrowInterval, 0.05f);
  const int volleys = static_cast<int>(std::ceil(kFlightSeconds / interval)) + 1;
  for (int i = 0; i < volleys * kProjectilesPerVolley; ++i) {
    Engine::GameObject* copy = GetWorld().Clone(*prefab, &GetGameObject().GetTransform());
    copy->SetActive(false);
    spare.emplace_back(copy);
  }
}

void AttackItems::StartThrow() {
  Engine::Log::Error(std::to_string(itemCount) + ":" + std::to_string(curItemCount) + ":" + std::to_string(hit));
  StopThrowing();
  decided = false;
  ThrowItems();
  // The first volley may already have decided the stage.
  if (!decided)
    throwing =
        Engine::InvokeHandle(*this, InvokeRepeating([this] { ThrowItems(); }, itemThrowInterval, itemThrowInterval));
}

void AttackItems::StopThrowing() { throwing.Reset(); }

// An index other than 0 or 1 falls through to the third point.
Engine::Transform* AttackItems::CurrentPoint() const {
  switch (throwPointIndex) {
    case 0:
      return throwPoint.Get();
    case 1:
      return throwPoint1.Get();
    default:
      return throwPoint2.Get();
  }
}

void AttackItems::ThrowItems() {
  for (int i = 0; i < kProjectilesPerVolley; ++i) {
    // No throw lowers itemCount, so this branch stands for a level in which nothing was eaten: the
    // boss decides one second later, without being drained.
    if (itemCount <= 0) {
      StopThrowing();
      decided = true;
      Invoke([this] { CheckBossKilled(); }, kNothingEatenDelay);
      return;
    }
    PlayGameSound("Click");
    Engine::GameObject* prefab = trailEffectPrefab.Get();
    if (!prefab) {
      Engine::Log::Error("AttackItems: no projectile template");
      // The loop goes on without a template, so the volley still reaches CheckFunCallCount and
      // drains the boss.
      continue;
    }
    Engine::GameObject* projectile = TakeProjectile(*prefab);
    // A reused projectile still has the pose it landed with, so it is put back at the thrower's
    // origin before it becomes active.
    projectile->GetTransform().SetLocalPosition({0, 0, 0});
    projectile->GetTransform().SetRotation(Engine::Quaternion{});
    projectile->SetActive(true);
    // Moved on before ThrowItem reads it: from index 0, a volley aims along throwPoint1,
    // throwPoint2 and then throwPoint, and ends at index 0 again.
    throwPointIndex = throwPointIndex == 2 ? 0 : throwPointIndex + 1;
    ThrowItem(*projectile);
    flying.push_back({Engine::Ref<Engine::GameObject>(projectile), Engine::Time::TimeAsDouble()});
  }
  CheckFunCallCount();
}

// Takes the most recently returned spare and drops entries whose object is gone. Only when none is
// left does it copy the template during the fight.
Engine::GameObject* AttackItems::TakeProjectile(const Engine::GameObject& prefab) {
  while (!spare.empty()) {
    Engine::GameObject* parked = spare.back().Get();
    spare.pop_back();
    if (!parked || parked->IsDestroyed()) continue;
    // A parked projectile still carries the speed it hit with.
    if (Engine::Rigidbody* body = parked->GetComponent<Engine::Rigidbody>())
      body->velocity = body->angularVelocity = {};
    return parked;
  }
  // Parented to the thrower like the pooled copies, because Boss::OnTriggerEntered finds the
  // AttackItems through the projectile's parent and destroys a projectile without one.
  return GetWorld().Clone(prefab, &GetGameObject().GetTransform());
}

void AttackItems::Recycle(Engine::GameObject& projectile) { landed.emplace_back(&projectile); }

void AttackItems::OnUpdate() {
  // Parked in an earlier frame: ready. Each projectile spends at least one frame out of play
  // between two flights, so every throw starts from a projectile that was gone.
  spare.insert(spare.end(), parked.begin(), parked.end());
  parked.clear();
  const double now = Engine::Time::TimeAsDouble();
  // Flights that have lasted 1.5 seconds join the hits in landed, so one loop takes both out of
  // play.
  std::erase_if(flying, [&](const Flight& flight) {
    const bool over = now - flight.thrownAt >= kFlightSeconds;
    if (over) landed.push_back(flight.projectile);
    return over;
  });
  for (const Engine::Ref<Engine::GameObject>& hit : landed) {
    Engine::GameObject* projectile = hit.Get();
    // Parked already: a hit and the end of its flight in one frame.
    if (!projectile || projectile->IsDestroyed() || !projectile->ActiveSelf()) continue;
    projectile->SetActive(false);
    // A projectile that hit early still has its flight entry. Left in place, that entry would time
    // out later and could end the projectile's next flight too soon.
    std::erase_if(flying, [&](const Flight& flight) { return flight.projectile.Get() == projectile; });
    parked.push_back(hit);
  }
  landed.clear();
}

void AttackItems::ThrowItem(Engine::GameObject& item) {
  Engine::Rigidbody* body = item.GetComponent<Engine::Rigidbody>();
  const Engine::Transform* point = CurrentPoint();
  if (body && point) body->AddForce(point->Forward() * force, Engine::ForceMode::Impulse);
}

void AttackItems::CheckFunCallCount() {
  ++throwItemsFunCount;
  curItemCount -= hit;
  Boss* boss = TheBoss();
  if (!boss) return;
  boss->UpdateHp(-hit);
  auto* flash = boss->GetGameObject().GetComponent<HitFlash>();
  if (!flash) flash = boss->GetGameObject().AddComponent<HitFlash>();
  flash->Play(boss->cam.Get());
  if (boss->GetCurHp() <= 1) {
    throwItemsFunCount = 0;
    StopThrowing();
    decided = true;
    CheckBossKilled();
  }
}

void AttackItems::CheckBossKilled() {
  // The boss compares against its full health, so an empty display alone is not yet a victory.
  if (Boss* boss = TheBoss()) boss->CheckBossIsKilled();
}

void AttackItems::Haploclaim() {
  Invoke([this] { OnClickNext(); }, kAdvanceDelay);
}

void AttackItems::OnClickNext() {
  UpgradeKeys::ForgetAll();
  PlayGameSound("Click");
  if (!Engine::Preferences::HasKey("BossIndex")) {
    Engine::Preferences::SetInt("BossIndex", 1);
  } else {
    const int boss = Engine::Preferences::GetInt("BossIndex", 0);
    Engine::Preferences::SetInt("BossIndex",
                                boss >= kLastOrderedBoss ? Engine::Random::Range(0, kLastOrderedBoss + 1) : boss + 1);
  }
  const int level = StoredLevel();
  int next = 0;
  if (level <= kLastOrderedLevel) {
    next = level + 1;
    Engine::Log::Error("a:" + std::to_string(next));
  } else {
    next = Engine::Random::Range(0, kRandomLevels);
    Engine::Log::Error("b:" + std::to_string(next));
  }
  Engine::Preferences::SetInt("Level", next);
  // The scene of stored level L is build index L + 1, also after the random pick.
  GetWorld().LoadScene(next + 1);
}

void AttackItems::OnClickRetry() {
  PlayGameSound("Click");
  const int level = StoredLevel();
  Engine::Log::Error(std::to_string(level));
  GetWorld().LoadScene(level < kRetryFirstLevelFrom ? level + 1 : 1);
}
