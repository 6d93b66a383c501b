#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

// Acts out a toast's animation: the animator's object stays hidden until the
// state is triggered, then shows for the state's length and hides again. It
// counts unscaled time, so a toast over a paused game still goes away.
class ToastShow : public Engine::Component {
 public:
  Engine::Ref<Engine::Animator> animator;
  std::string state;

  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void Show(bool shown);

  Engine::Subscription subscription;
  float remaining = 0;
};
