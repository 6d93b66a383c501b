#pragma once
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/boss/boss_health.h"

namespace Engine {
class Collider;
}

// The placed boss: its health grows with the level; the thrower drains the
// display, then one comparison of the eater's rounded count against the full
// health decides. A victory plays the death, then the win panel; a defeat
// walks the boss to the eater, squashes it, then shows the retry panel with a
// consolation. Delays are in scaled time.
class Boss : public Engine::Component {
 public:
  static constexpr int Consolation = 320;

  Engine::Ref<Engine::Animator> anim;
  int health = kBossBaseHealth;
  int curHealth = 0;
  bool canWalk = false;
  Engine::Ref<Engine::ParticleSystem> dieParticle;
  Engine::Ref<Engine::ParticleSystem> playerHitParticle;
  // Sparks where a projectile strikes (the scene object "BossHitBurst"), when the scene has them.
  Engine::Ref<Engine::ParticleSystem> hitBurst;
  float walkSpeed = 1;
  Engine::Ref<Engine::Text> Health;
  Engine::Ref<Engine::Transform> cam;
  Engine::Ref<Engine::Transform> player;
  Engine::Ref<Engine::Animator> transitionEffect;
  Engine::Ref<Engine::GameObject> winPanel;
  Engine::Ref<Engine::GameObject> retryPanel;
  // Eaten objects of the level, copied as the boss is created.
  static inline int collectedItemsCount = 0;
  int attackBullets = 0;
  // Raised as a projectile enters the boss's trigger: its thrower takes it back by setting
  // taken, and one that nobody takes is destroyed. The boss knows no thrower.
  Engine::Event<void(Engine::GameObject& projectile, bool& taken)> projectileHit;

  void OnCreate() override;
  void OnUpdate() override;
  // A projectile hit only animates; the display drains by volley.
  void OnTriggerEntered(Engine::Collider& other) override;

  void UpdateHp(int val);
  int GetHp() const { return health; }
  int GetCurHp() const { return curHealth; }
  void CheckBossIsKilled();
  void Walk();
  void StopWalk();
  // The boss's blow lands on the eater (the attack animation's event).
  void AttackDone();
  void Win();
  void Retry();
  void ShowAd();
};
