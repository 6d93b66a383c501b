#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the scale factor of the canvas on the same object from the screen size.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height; values between blend the two in log space.
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;

  // The factor for the current screen under these settings.
  float ComputeScaleFactor() const;
  // Passes the factor to the canvas.
  void Apply();

  void OnCreate() override { Apply(); }
  void OnLateUpdate() override { Apply(); }

 private:
  // The last factor's inputs and the factor: a frame on the same screen with the
  // same settings reuses it instead of its powers and logarithms.
  struct Computed {
    int width = -1, height = -1;
    ScaleMode uiScaleMode{};
    Vector2 referenceResolution;
    ScreenMatchMode screenMatchMode{};
    float matchWidthOrHeight = 0, scaleFactor = 0;
    float factor = 1;
  } computed;
};

}  // namespace Engine
