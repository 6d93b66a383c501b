#pragma once
#include "engine/assets/texture.h"

namespace Engine {

class World;

// What the last frame cost the backend: draw calls issued and what they drew.
struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int uiElementsDrawn = 0;
  int width = 0;
  int height = 0;
  // Processor time the renderer spent deciding what to draw (walking the
  // scene, batching, sorting), the graphics driver's work left out.
  double prepareSeconds = 0;
};

// Where frames go: headless runs draw nothing, a window backend draws the
// world's cameras and canvases. Chosen once at start-up (see RenderSystem).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Frame step 6: draws the world as it stands after the late updates.
  virtual void Render(World& world) = 0;
  // The pixels of the last frame (8-bit RGBA, rows from the top, the screen's
  // size), for screenshots. Reading them may be slow; it is meant for captures.
  virtual Texture2D ReadFrame() = 0;
  virtual RenderStats LastStats() const { return {}; }
};

}  // namespace Engine
