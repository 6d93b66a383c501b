#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

// The sun and sky of a scene: a directional light shining along its
// transform's forward direction (casting shadows where the quality settings
// allow), the ambient light that fills the shade (from the sky above, from the
// ground below, blended by which way a surface faces), the sky's gradient
// behind a camera that clears to the skybox, and the distance fog that fades
// far objects into the horizon. A scene without one looks as the defaults say.
class Light : public Component {
 public:
  static constexpr Color kDefaultColor{1.0f, 0.96f, 0.88f, 1};
  static constexpr float kDefaultIntensity = 0.75f;
  static constexpr Color kDefaultAmbient{0.42f, 0.44f, 0.48f, 1};
  static constexpr Color kDefaultGroundAmbient{0.34f, 0.31f, 0.28f, 1};
  static constexpr Color kDefaultZenith{0.28f, 0.56f, 0.96f, 1};
  static constexpr Color kDefaultHorizon{0.76f, 0.89f, 1.0f, 1};
  static constexpr float kDefaultFogStart = 25;
  static constexpr float kDefaultFogEnd = 90;

  Color color = kDefaultColor;
  float intensity = kDefaultIntensity;
  // What a surface facing straight up receives besides the sun.
  Color ambientColor = kDefaultAmbient;
  // What a surface facing straight down receives.
  Color groundAmbientColor = kDefaultGroundAmbient;
  Color zenithColor = kDefaultZenith;
  // Also the colour of the fog, so far things melt into the sky.
  Color horizonColor = kDefaultHorizon;
  // Distances from the camera where the fog begins and where it hides everything.
  float fogStart = kDefaultFogStart;
  float fogEnd = kDefaultFogEnd;

  // Drawing finds the sun by walking the scene: it walks again when one comes or goes.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Engine
