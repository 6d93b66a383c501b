#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Boss;

// The boss template's attack animation event: the walk animation ends in a
// blow that lands blowDelay seconds (scaled) after the walk starts; then the
// boss's AttackDone runs, once.
class BossAttackEvent : public Engine::Component {
 public:
  Engine::Ref<Engine::Animator> anim;
  Engine::Ref<Boss> boss;
  float blowDelay = 3.5f;

  void OnUpdate() override;

 private:
  float walked = 0;
  bool landed = false;
};
