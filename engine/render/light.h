#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

// The sun of a scene: a directional light shining along its transform's
// forward direction, and the ambient light that fills the shade. A scene
// without one is lit from above as a new scene is.
class Light : public Component {
 public:
  static constexpr Color kDefaultColor{1.0f, 0.96f, 0.88f, 1};
  static constexpr float kDefaultIntensity = 0.75f;
  static constexpr Color kDefaultAmbient{0.42f, 0.44f, 0.48f, 1};

  Color color = kDefaultColor;
  float intensity = kDefaultIntensity;
  Color ambientColor = kDefaultAmbient;
};

}  // namespace Engine
