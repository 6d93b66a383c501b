#pragma once
#include <vector>

#include "engine/core/component.h"

namespace Engine {

// A scene's physics layer matrix, from data: each pair [a, b] of layers stops
// colliding (and blocking the character controller) when the scene is created;
// triggers still report them.
class LayerCollisionSettings : public Component {
 public:
  std::vector<std::vector<int>> ignoredPairs;

  void OnCreate() override;
};

}  // namespace Engine
