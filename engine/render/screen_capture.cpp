/*
 * Forwards a screenshot request to the queue of the current world's RenderSystem.
 */
#include "engine/render/screen_capture.h"

#include "engine/render/render_system.h"

namespace Engine {

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
  RenderSystem::Current().RequestCapture(file);
}

}  // namespace Engine
