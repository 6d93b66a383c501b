#include "game/player/camera_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/screen.h"

void RegisterCameraFit() {
  Engine::RegisterComponent<CameraFit>("CameraFit", {Engine::Field("minAcross", &CameraFit::minAcross),
                                                     Engine::Field("maxFieldOfView", &CameraFit::maxFieldOfView)});
}

float CameraFit::FieldOfViewFor(float sceneFieldOfView, float width, float height, float minAcross, float maxFov) {
  if (width <= 0 || height <= 0) return sceneFieldOfView;
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  // The vertical angle that gives `minAcross` degrees across this screen.
  const float needed = 2.0f * std::atan(std::tan(minAcross * 0.5f * kRadians) * height / width) / kRadians;
  return std::max(sceneFieldOfView, std::min(needed, maxFov));
}

void CameraFit::OnStart() {
  if (const Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>())
    sceneFieldOfView = camera->fieldOfView;
}

// After the frame's updates, so a resized window is fitted before it is drawn.
void CameraFit::OnLateUpdate() {
  Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>();
  if (!camera || sceneFieldOfView <= 0) return;
  const Fitted now{sceneFieldOfView, static_cast<float>(Engine::Screen::Width()),
                   static_cast<float>(Engine::Screen::Height()), minAcross, maxFieldOfView};
  // The same screen and settings give the same angle, without the trigonometry of every frame.
  if (now.sceneFieldOfView != fitted.sceneFieldOfView || now.width != fitted.width || now.height != fitted.height ||
      now.minAcross != fitted.minAcross || now.maxFov != fitted.maxFov) {
    fitted = now;
    fitted.fieldOfView = FieldOfViewFor(now.sceneFieldOfView, now.width, now.height, now.minAcross, now.maxFov);
  }
  camera->fieldOfView = fitted.fieldOfView;
}
