#pragma once
#include "engine/core/component.h"

// A piece of a breakable stack: the eater bumping into it releases every piece
// under the same parent to physics.
class ObjectAnimation : public Engine::Component {
 public:
  void OnCollisionBegan(const Engine::Collision& collision) override;
};
