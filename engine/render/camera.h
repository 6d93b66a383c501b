#pragma once
#include "engine/core/component.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera's settings. Headless there is nothing to draw; canvases and the
// framework read and set these values.
class Camera : public Component {
 public:
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  // One bit per layer; all layers by default.
  int cullingMask = -1;
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* Main();
};

}  // namespace Engine
