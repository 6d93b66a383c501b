#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/render/render_backend.h"

namespace Engine {

class HeadlessRenderBackend;

// The world's picture output: one backend, headless unless the app attaches a
// window. It draws at frame step 6 and writes requested screenshots at the end
// of the frame, from the frame just drawn.
class RenderSystem : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // The current world's system.
  static RenderSystem& Current();

  RenderBackend& Backend() { return *backend; }
  // Chosen once, at start-up, before the first frame.
  void SetBackend(std::unique_ptr<RenderBackend> replacement);
  // The headless backend, or null when another backend is in use.
  HeadlessRenderBackend* Headless();

  // Queues a PNG of this frame for the end of the frame.
  void RequestCapture(std::filesystem::path file);
  // Writes the last frame as a PNG now; false (and an error line) when it cannot.
  bool WriteCapture(const std::filesystem::path& file);

  void Render() override;
  void EndOfFrame() override;

 private:
  std::unique_ptr<RenderBackend> backend;
  std::vector<std::filesystem::path> pendingCaptures;
};

}  // namespace Engine
