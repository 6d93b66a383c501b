/*
 * Poses the boss by code from what its Animator is asked to do. A TakeDamage trigger restarts the
 * hit clock, OnUpdate reads the Walk and Die flags, and the clocks become angles for Body, its
 * arms and its head. Nothing moves until OnEnabled has found an Animator on the same object.
 */
#include "game/boss/boss_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"

void RegisterBossPose() {
  Engine::RegisterComponent<BossPose>("BossPose", {Engine::Field("swingDegrees", &BossPose::swingDegrees),
                                                   Engine::Field("stepsPerSecond", &BossPose::stepsPerSecond),
                                                   Engine::Field("hitSeconds", &BossPose::hitSeconds)});
}

void BossPose::OnEnabled() {
  Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
  if (!animator) return;
  subscribed = animator;
  // The callback holds a Ref, so a call arriving after the pose is gone finds null and does
  // nothing.
  const Engine::Ref<BossPose> self(this);
  subscription = animator->Requested.Connect([self](const Engine::Animator::Call& call) {
    if (BossPose* pose = self.Get(); pose && call.kind == "SetTrigger" && call.name == "TakeDamage") pose->sinceHit = 0;
  });
}

void BossPose::OnDisabled() {
  subscription.Reset();
  subscribed = {};
}

void BossPose::OnUpdate() {
  const Engine::Animator* animator = subscribed.Get();
  Engine::Transform* body = GetTransform().Find("Body");
  if (!animator || !body) return;
  // Taken once, before the first write below; reading it every frame would add each bob to the
  // last.
  if (!rested) {
    bodyRest = body->LocalPosition();
    rested = true;
  }
  const float dt = Engine::Time::DeltaTime();
  const bool dead = animator->GetBool("Die");
  if (animator->GetBool("Walk") && !dead) walked += dt;
  sinceHit += dt;
  // The fall takes 0.6 seconds: a frame of 0.15 seconds adds a quarter, and 1 is the cap.
  if (dead) fallen = std::min(1.0f, fallen + dt / 0.6f);

  constexpr float kTwoPi = 6.2831853f;
  // With stepsPerSecond at 2, a walked of 0.125 gives sin(pi / 2) = 1, the full swing.
  const float phase = std::sin(walked * stepsPerSecond * kTwoPi);
  // Blows that land after the fall no longer move it.
  const float hit = sinceHit < hitSeconds ? std::sin(sinceHit / hitSeconds * 3.1415927f) * (1 - fallen) : 0;
  // Rocked back by a hit, over on its back once dead; a little bob with each step.
  body->SetLocalEulerAngles({-15 * hit - 80 * fallen, 0, 0});
  // The absolute value lifts the body twice per swing cycle.
  body->SetLocalPosition(bodyRest + Engine::Vector3{0, 0.08f * std::abs(phase) * (1 - fallen), 0});
  const float swing = swingDegrees * phase * (1 - fallen);
  if (Engine::Transform* arm = body->Find("ArmLeft")) arm->SetLocalEulerAngles({swing, 0, 0});
  if (Engine::Transform* arm = body->Find("ArmRight")) arm->SetLocalEulerAngles({-swing, 0, 0});
  if (Engine::Transform* head = body->Find("Head")) head->SetLocalEulerAngles({-20 * hit, 6 * phase, 0});
}
