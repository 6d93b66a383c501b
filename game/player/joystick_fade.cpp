#include "game/player/joystick_fade.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"

void JoystickFade::Play(const Engine::RectTransform& center, const Engine::RectTransform& knob) {
  Show(ring, center, "CenterFade");
  Show(disc, knob, "KnobFade");
  elapsed = 0;
  fading = true;
}

void JoystickFade::Show(Ghost& ghost, const Engine::RectTransform& original, const char* name) {
  const Engine::GameObject& from = original.GetGameObject();
  const auto* image = from.GetComponent<Engine::Image>();
  if (!image) return;
  // Cloned once; later releases just refresh the colour and position and reactivate the copy.
  if (!ghost.object) {
    Engine::GameObject* copy = Engine::World::Current().Clone(from, from.GetTransform().Parent());
    if (!copy) return;
    copy->name = name;
    ghost.object = copy;
    ghost.image = copy->GetComponent<Engine::Image>();
  }
  if (!ghost.image) return;
  ghost.alpha = image->color.a;
  ghost.image->color = image->color;
  ghost.object->GetTransform().SetPosition(from.GetTransform().Position());
  ghost.object->SetActive(true);
}

void JoystickFade::Fade(Ghost& ghost, float left) {
  if (!ghost.object || !ghost.image) return;
  ghost.image->color.a = ghost.alpha * left;
  if (left <= 0) ghost.object->SetActive(false);
}

void JoystickFade::OnUpdate() {
  if (!fading) return;
  // Unscaled, so the fade also finishes while game time is frozen.
  elapsed += Engine::Time::UnscaledDeltaTime();
  const float t = std::clamp(elapsed / kSeconds, 0.0f, 1.0f);
  // Squared, so it drops fast at first: at half time 0.25 of the starting alpha is left. At t = 1
  // it is exactly 0, which makes Fade hide the copies in the last frame.
  const float left = (1 - t) * (1 - t);
  Fade(ring, left);
  Fade(disc, left);
  fading = t < 1;
}
