#pragma once
#include "engine/core/component.h"

// Keeps the view across an upright screen wide enough to play in: the camera's
// field of view (vertical, as the scene sets it) applies to landscape screens;
// on narrower ones it widens until the view across spans `minAcross` degrees,
// but no further than `maxFieldOfView`, past which the picture bends too much.
class CameraFit : public Engine::Component {
 public:
  float minAcross = 60;
  float maxFieldOfView = 100;

  void OnStart() override;
  void OnLateUpdate() override;

  // The vertical field of view for a screen of this shape.
  static float FieldOfViewFor(float sceneFieldOfView, float width, float height, float minAcross, float maxFov);

 private:
  float sceneFieldOfView = -1;
  // The last fit's inputs and answer: a frame on the same screen reuses it.
  struct Fitted {
    float sceneFieldOfView = -1, width = 0, height = 0, minAcross = 0, maxFov = 0;
    float fieldOfView = 0;
  } fitted;
};
