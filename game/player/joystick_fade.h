#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The stick's look after a release: copies of its ring and knob stay where
// they were and fade out, while the stick itself is hidden at once and steers
// no more. The copies are made on the first release and reused.
class JoystickFade : public Engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;

  void Play(const Engine::RectTransform& center, const Engine::RectTransform& knob);
  void OnUpdate() override;

 private:
  struct Ghost {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::Image> image;
    float alpha = 1;
  };

  static void Show(Ghost& ghost, const Engine::RectTransform& original, const char* name);
  static void Fade(Ghost& ghost, float left);

  Ghost ring;
  Ghost disc;
  float elapsed = 0;
  bool fading = false;
};
