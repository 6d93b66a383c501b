#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the scene. It looks along its transform's forward direction.
class Camera : public Component {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  float depth = 0;
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  Vector3 Forward() const;
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* Main();

  // Drawing finds the cameras by walking the scene: it walks again when one comes or goes.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Engine
