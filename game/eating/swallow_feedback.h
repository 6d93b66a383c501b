#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace Engine {
class GameObject;
}

// What a player sees of a swallow once the rules are done with it: a copy of
// the item's look shrinks into the eater, and a "+N" rises from the spot and
// fades. Both are looks only: the item itself has already been counted, named
// and removed, and the copies have no colliders.
void PlaySwallowFeedback(const Engine::GameObject& item, Engine::Transform& eater, const Engine::Transform* labelBox,
                         int points);

// Moves its object into the target while shrinking it to nothing, easing in,
// then removes the object.
class SwallowShrink : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;
  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 startPosition;
  Engine::Vector3 startScale;
  float elapsed = 0;

  void OnUpdate() override;
};

// Lifts its object and fades its label out, then removes the object.
class PointsFloat : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.8f;
  static constexpr float kRise = 1.5f;
  Engine::Ref<Engine::Text> label;
  Engine::Vector3 startPosition;
  float elapsed = 0;

  void OnUpdate() override;
};
