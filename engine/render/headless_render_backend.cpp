/*
 * Render only counts the frame and notes the screen size; the picture is built in ReadFrame,
 * filled with one colour. It therefore shows the camera and screen size at the time of the read,
 * not those of the last Render.
 */
#include "engine/render/headless_render_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"

namespace Engine {
namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the cast within 0 to 255; 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// What a camera leaves on the screen before anything is drawn; black without one.
Color ClearColorOf(const Camera* camera) {
  if (!camera) return {0, 0, 0, 1};
  if (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox) {
    Color c = camera->backgroundColor;
    c.a = 1;
    return c;
  }
  return {0, 0, 0, 1};
}

}  // namespace

void HeadlessRenderBackend::Render(World& world) {
  (void)world;
  ++framesRendered;
  stats.width = Device::ScreenWidth();
  stats.height = Device::ScreenHeight();
}

Texture2D HeadlessRenderBackend::ReadFrame() {
  Texture2D frame;
  frame.name = "Frame";
  frame.width = Device::ScreenWidth();
  frame.height = Device::ScreenHeight();
  // Camera::Main goes through World::Current, so it is asked only when a world exists.
  const Camera* camera = World::Exists() ? Camera::Main() : nullptr;
  const Color clear = ClearColorOf(camera);
  const std::uint8_t rgba[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255};
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height * 4);
  for (size_t i = 0; i < frame.pixels.size(); i += 4) std::copy(rgba, rgba + 4, frame.pixels.begin() + i);
  return frame;
}

}  // namespace Engine
