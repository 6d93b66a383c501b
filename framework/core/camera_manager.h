#pragma once
#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "engine/render/camera.h"

namespace ZembraFramework {

// The framework's own orthographic UI camera on the persistent object "FMCamera".
class CameraManager {
 public:
  // Created on first use; creating it logs "CameraManager init" and makes the camera.
  static CameraManager& Instance();

  // The camera; null only if something destroyed its object.
  Engine::Camera* FMCamera() const { return camera.Get(); }
  void CreateCamera();

 private:
  friend class Engine::ServiceLocator;
  CameraManager();
  Engine::Ref<Engine::Camera> camera;
};

}  // namespace ZembraFramework
