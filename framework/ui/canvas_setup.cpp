/*
 * Turns framework settings into the engine render mode and camera that the canvas managers use.
 */
#include "framework/ui/canvas_setup.h"

#include "engine/render/camera.h"
#include "framework/core/camera_manager.h"
#include "framework/core/framework_config.h"

namespace ZembraFramework::CanvasSetup {

Engine::RenderMode RenderModeOf(int mode) {
  switch (static_cast<CanvasRenderMode>(mode)) {
    case CanvasRenderMode::ScreenSpaceCamera:
      return Engine::RenderMode::ScreenSpaceCamera;
    case CanvasRenderMode::WorldSpace:
      return Engine::RenderMode::WorldSpace;
    case CanvasRenderMode::ScreenSpaceOverlay:
    // Numbers outside the enum also end here, so an unknown setting still gives a valid mode.
    default:
      return Engine::RenderMode::ScreenSpaceOverlay;
  }
}

Engine::Camera* FrameworkCamera() {
  // Evaluated anew at each call; callers that keep the camera must ask again after a scene change.
  if (FrameworkConfig::UseFMCamera) return CameraManager::Instance().FMCamera();
  return Engine::Camera::Main();
}

}  // namespace ZembraFramework::CanvasSetup
