/*
 * Polls the animator on each update and adds up frame time while its "Walk" flag, raised by
 * Boss::Walk, is set.
 */
#include "game/boss/boss_attack_event.h"

#include "engine/core/time.h"
#include "engine/scene/field_codec.h"
#include "game/boss/boss.h"

void RegisterBossAttackEvent() {
  Engine::RegisterComponent<BossAttackEvent>(
      "BossAttackEvent", {Engine::Field("anim", &BossAttackEvent::anim), Engine::Field("boss", &BossAttackEvent::boss),
                          Engine::Field("blowDelay", &BossAttackEvent::blowDelay)});
}

void BossAttackEvent::OnUpdate() {
  const Engine::Animator* animator = anim.Get();
  if (landed || !animator || !animator->GetBool("Walk")) return;
  walked += Engine::Time::DeltaTime();
  if (walked < blowDelay) return;
  // Set before the call, and even when there is no boss, so the blow is not tried again.
  landed = true;
  if (Boss* target = boss.Get()) target->AttackDone();
}
