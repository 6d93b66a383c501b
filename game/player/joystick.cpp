#include "game/player/joystick.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/ui_events.h"
#include "game/player/joystick_fade.h"

namespace {
// Compared with a squared distance, so it stands for a gap of 0.00001 units.
constexpr float kMovedSquared = 1e-10f;
// Shorter offsets count as no steering, which also avoids a division by zero.
constexpr float kSteeringLength = 1e-5f;
}  // namespace

void RegisterJoystick() {
  Engine::RegisterComponent<Joystick>(
      "Joystick", {Engine::Field("center", &Joystick::center), Engine::Field("knob", &Joystick::knob),
                   Engine::Field("range", &Joystick::range), Engine::Field("fixedJoystick", &Joystick::fixedJoystick)});
}

void Joystick::OnStart() { ShowHide(false); }

void Joystick::OnUpdate() {
  if (!center || !knob) return;
  const Engine::Vector2 pointer = Engine::Input::PointerPosition();
  const Engine::Vector3 p{pointer.x, pointer.y, 0};
  if (Engine::Input::PointerPressed()) {
    // A touch that began on a button or a panel is the UI's, for as long as it lasts.
    touchOnUI = Engine::UIEvents::Current().PressOnUI();
    if (!touchOnUI) Press(p);
    // A tap quicker than a frame goes down and up at once: it must not leave the stick drawn.
    if (Engine::Input::PointerReleased()) Release();
  } else if (Engine::Input::PointerHeld()) {
    if (!touchOnUI) Drag(p);
  } else if (Engine::Input::PointerReleased()) {
    Release();
  }
}

// Each part is checked here because OnStart calls this without the test in OnUpdate.
void Joystick::ShowHide(bool state) {
  if (center) center->GetGameObject().SetActive(state);
  if (knob) knob->GetGameObject().SetActive(state);
}

void Joystick::Press(Engine::Vector3 p) {
  ShowHide(true);
  start = {p.x, p.y};
  knob->SetPosition(p);
  center->SetPosition(p);
}

void Joystick::Drag(Engine::Vector3 p) {
  Engine::Vector3 base = center->GetTransform().Position();
  Engine::Vector3 d = p - base;
  const float r = center->Width() * range;
  // With a base 200 wide and a range of 0.5 the limit is 100. A finger 150 to the right leaves the
  // knob at 100, and a base that is not fixed then moves by the other 50.
  if (d.SqrMagnitude() > r * r) d = d.Normalized() * r;
  const Engine::Vector3 placed = base + d;
  knob->SetPosition(placed);
  // Beyond the range the base trails the finger, so next frame the knob is under it again.
  if ((placed - p).SqrMagnitude() >= kMovedSquared && !fixedJoystick) {
    base = base + (p - placed);
    center->SetPosition(base);
  }
  const Engine::Vector3 e = placed - base;
  const float length = e.Magnitude();
  direction = length > kSteeringLength ? Engine::Vector2{e.x / length, e.y / length} : Engine::Vector2{};
}

void Joystick::Release() {
  if (center && knob && center->GetGameObject().ActiveSelf()) {
    auto* fade = GetGameObject().GetComponent<JoystickFade>();
    if (!fade) fade = GetGameObject().AddComponent<JoystickFade>();
    fade->Play(*center, *knob);
  }
  ShowHide(false);
  direction = {};
}
