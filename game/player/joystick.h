#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

// A floating on-screen stick: the base appears under the first touch and the
// knob follows the finger within a range; the output is a pure direction.
class Joystick : public Engine::Component {
 public:
  Engine::Ref<Engine::RectTransform> center;
  Engine::Ref<Engine::RectTransform> knob;
  // The knob's largest distance from the base, as a multiple of the base's width.
  float range = 0.5f;
  // True: the base stays where the touch began; false: it trails the finger.
  bool fixedJoystick = false;
  // Unit length while steering, zero otherwise.
  Engine::Vector2 direction;
  // Screen position where the current touch began.
  Engine::Vector2 start;

  void OnStart() override;
  void OnUpdate() override;
  void ShowHide(bool state);

 private:
  void Press(Engine::Vector3 p);
  void Drag(Engine::Vector3 p);
  void Release();

  bool touchOnUI = false;
};
