#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

class Boss;

// The boss stage's thrower: volleys of three projectiles at the boss, each
// volley draining the boss's display by `hit`, until the display is exhausted
// or nothing was eaten; then the boss decides. Also the stage's ways out: the
// advance to the next level and the retry.
class AttackItems : public Engine::Component {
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

  void StartThrow();
  void ThrowItems();
  void ThrowItem(Engine::GameObject& item);
  void CheckFunCallCount();
  void CheckBossKilled();
  // The next-level button: advance once the button's effect has played.
  void Haploclaim();
  void OnClickNext();
  void OnClickRetry();

 private:
  Boss* TheBoss() const;
  Engine::Transform* CurrentPoint() const;
  void StopThrowing();
  // The volley repetition, 0 when none runs.
  int throwing = 0;
  // The volleys ended and the boss is deciding.
  bool decided = false;
};
