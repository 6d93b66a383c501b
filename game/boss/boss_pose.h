#pragma once
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/math/vector.h"

// Acts out the boss's animator on its parts, so its walk, hit and fall read:
// while it walks its arms swing and its body bobs, each hit rocks it back for
// a moment, and when it dies it topples over. Moves the body ("Body") and its
// children "Head", "ArmLeft" and "ArmRight" by their local pose only; nothing
// with a collider moves. In scaled time, so a paused game holds the pose.
class BossPose : public Engine::Component {
 public:
  float swingDegrees = 35;
  float stepsPerSecond = 2.5f;
  float hitSeconds = 0.3f;

  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  Engine::Ref<Engine::Animator> subscribed;
  Engine::Subscription subscription;
  Engine::Vector3 bodyRest;
  bool rested = false;
  float walked = 0, sinceHit = 1e9f, fallen = 0;
};
