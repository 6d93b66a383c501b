#pragma once
#include "engine/render/render_backend.h"

namespace Engine {

// The backend of headless runs: draws nothing. Its frame buffer is the screen's
// size filled with the main camera's clear colour, made only when read, so a
// headless frame costs nothing.
class HeadlessRenderBackend : public RenderBackend {
 public:
  void Render(World& world) override;
  Texture2D ReadFrame() override;
  RenderStats LastStats() const override { return stats; }

  int FramesRendered() const { return framesRendered; }

 private:
  int framesRendered = 0;
  RenderStats stats;
};

}  // namespace Engine
