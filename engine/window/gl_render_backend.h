#pragma once
#include <functional>
#include <memory>

#include "engine/render/render_backend.h"

namespace Engine {

class GlParticlePass;
class GlScenePass;
class GlTextureCache;
class GlUiPass;
class TextRenderer;

// Draws frames with OpenGL 3.3 (WebGL 2 in the browser build) into an off-screen frame buffer of the screen's
// size (the scene, then the UI), multisampled as the quality settings ask,
// then shows it: resolved, copied to the window and presented. Screenshots
// read the resolved frame, so they hold exactly what the game drew. Needs a
// current GL context for its whole life.
class GlRenderBackend : public RenderBackend {
 public:
  // text draws the labels (none: labels are not drawn); present shows the
  // finished frame (the window swaps); overlay draws on the window after the
  // copy (the developer overlay, left out of screenshots).
  GlRenderBackend(std::unique_ptr<TextRenderer> text, std::function<void()> present,
                  std::function<void()> overlay = {});
  ~GlRenderBackend() override;

  void Render(World& world) override;
  Texture2D ReadFrame() override;
  RenderStats LastStats() const override { return stats; }

  TextRenderer* Text() { return text.get(); }

 private:
  void EnsureTarget(int width, int height, int samples);

  std::function<void()> present;
  std::function<void()> overlay;
  std::unique_ptr<GlTextureCache> textures;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<GlScenePass> scene;
  std::unique_ptr<GlParticlePass> particles;
  std::unique_ptr<GlUiPass> ui;
  // Drawn into (multisampled when samples > 0), and the resolved frame.
  unsigned framebuffer = 0, colour = 0, depth = 0;
  unsigned resolved = 0, resolvedColour = 0;
  int targetWidth = 0, targetHeight = 0, targetSamples = -1, maxSamples = 0;
  bool drawn = false;
  RenderStats stats;
};

}  // namespace Engine
