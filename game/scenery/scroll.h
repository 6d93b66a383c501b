#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

// Scrolls a renderer's main texture vertically, in scaled game time.
class Scroll : public Engine::Component {
 public:
  // Texture repeats per second.
  float scrollSpeed = 0.5f;
  Engine::Ref<Engine::Renderer> rend;
  Engine::Material* material = nullptr;  // the renderer's own instance, owned by it
  // x: the fixed horizontal offset from the scene; y: the last vertical offset.
  Engine::Vector4 offset;

  void OnStart() override;
  void OnUpdate() override;
};
