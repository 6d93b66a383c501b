#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_handle.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/coins/after_payout.h"

class Boss;

// The boss stage's thrower: volleys of three projectiles at the boss, each
// volley draining the boss's display by `hit`, until the display is exhausted
// or nothing was eaten; then the boss decides. Also the stage's ways out: the
// advance to the next level and the retry.
class AttackItems : public AfterPayout {
 public:
  float force = 10;
  float itemThrowInterval = 0.2f;
  Engine::Ref<Engine::Transform> throwPoint;
  Engine::Ref<Engine::Transform> throwPoint1;
  Engine::Ref<Engine::Transform> throwPoint2;
  int throwPointIndex = 0;
  // The projectile: every throw is a copy of it.
  Engine::Ref<Engine::GameObject> trailEffectPrefab;
  int throwItemsFunCount = 0;
  int itemCount = 0;
  int curItemCount = 0;
  int hit = 0;
  Engine::Ref<Engine::Button> nextLevelButton;

  void OnStart() override;
  void OnUpdate() override;

  void StartThrow();
  void ThrowItems();
  void ThrowItem(Engine::GameObject& item);
  void CheckFunCallCount();
  void CheckBossKilled();
  // The next-level button: advance once the button's effect has played.
  void Haploclaim();
  void OnClickNext();
  // The payout of the boss stage is over: on to the next level.
  void OnPayoutOver() override { OnClickNext(); }
  void OnClickRetry();
  // A projectile of this thrower has hit: it is parked and thrown again, since a fresh copy
  // of the template costs as much as building it from its file. It is taken out of play in
  // the next update, as the physics step that reported the hit may still be walking it.
  // One that misses is parked when its flight time is up, rather than litter the ground.
  void Recycle(Engine::GameObject& projectile);

 private:
  Boss* TheBoss() const;
  Engine::Transform* CurrentPoint() const;
  void StopThrowing();
  void FillPool();
  Engine::GameObject* TakeProjectile(const Engine::GameObject& prefab);
  struct Flight {
    Engine::Ref<Engine::GameObject> projectile;
    double thrownAt;  // scaled time, so a paused stage keeps its projectiles
  };
  std::vector<Flight> flying;
  std::vector<Engine::Ref<Engine::GameObject>> landed, parked, spare;
  // The volley repetition, empty when none runs.
  Engine::InvokeHandle throwing;
  // Projectile hits on the boss and the next-level button, ended with this thrower.
  Engine::Subscription onProjectileHit;
  Engine::Subscription onNextClick;
  // The volleys ended and the boss is deciding.
  bool decided = false;
};
