#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. A screen-space canvas covers the screen: its rectangle
// is the screen size divided by its scale factor and its world coordinates are
// screen pixels, so elements under it are placed in pixels.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  // A nested canvas draws in its own order only with this set.
  bool overrideSorting = false;

  // The factor from canvas units to screen pixels (set by a canvas scaler).
  float ScaleFactor() const { return scaleFactor; }
  void SetScaleFactor(float factor);
  // The order in which this canvas's elements draw and take hits: the nearest
  // canvas up the tree that sorts on its own.
  int EffectiveSortingOrder() const;
  bool IsRootCanvas() const;

  // Lays the rectangle over the screen again (screen size or scale changed).
  void Refresh();

  void OnCreate() override;
  // Drawing finds the root canvases by walking the scene: it walks again when one comes or goes.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateUpdate() override;

 private:
  float scaleFactor = 1;
  int laidOutWidth = 0, laidOutHeight = 0;
  float laidOutScale = 0;
};

}  // namespace Engine
