#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

// The eater's look: the body's colour for each skin number. The stored
// "Skin" is applied as the eater appears, so the skin bought and selected in
// the shop shows in every scene.
class PlayerSkin : public Engine::Component {
 public:
  std::vector<Engine::Color> skinColors;
  Engine::Ref<Engine::Renderer> body;

  void OnStart() override;
  // Paints the body with the skin's colour; an unknown number keeps the look.
  void Apply(int skin);
};
