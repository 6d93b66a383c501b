/*
 * Runs one frame from world to window: it picks the size, samples and shadow level, draws the
 * scene, each camera's particles, the interface and the particles above it into an off-screen
 * buffer, then resolves that buffer and copies it to the window. The scene and UI passes share one
 * texture cache, and the scene pass reaches the particle pass through a callback. EnsureTarget has
 * to run before the drawing, as it sizes both frame buffers. ReadFrame can be called later and
 * returns the last frame rendered.
 */
#include "engine/window/gl_render_backend.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/screen.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_particle_pass.h"
#include "engine/window/gl_scene_pass.h"
#include "engine/window/gl_texture_cache.h"
#include "engine/window/gl_ui_pass.h"
#include "engine/window/text_renderer.h"

namespace Engine {

GlRenderBackend::GlRenderBackend(std::unique_ptr<TextRenderer> t, std::function<void()> p, std::function<void()> o)
    : present(std::move(p)), overlay(std::move(o)), text(std::move(t)) {
  textures = std::make_unique<GlTextureCache>();
  scene = std::make_unique<GlScenePass>(*textures);
  particles = std::make_unique<GlParticlePass>();
  // Runs at the end of each camera's draw, while the depth of that camera's meshes is still there
  // to test against.
  scene->afterCamera = [this](const Camera& camera, const Matrix4& viewProjection, RenderStats& frame) {
    particles->Draw(camera.GetWorld(), camera, viewProjection, frame);
  };
  ui = std::make_unique<GlUiPass>(*textures, text.get());
}

GlRenderBackend::~GlRenderBackend() {
  // The passes were given the texture cache by reference and the text renderer as a plain pointer,
  // so they go before both.
  ui.reset();
  scene.reset();
  particles.reset();
  text.reset();
  textures.reset();
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (colour) glDeleteRenderbuffers(1, &colour);
  if (depth) glDeleteRenderbuffers(1, &depth);
  if (resolved) glDeleteFramebuffers(1, &resolved);
  if (resolvedColour) glDeleteRenderbuffers(1, &resolvedColour);
}

void GlRenderBackend::EnsureTarget(int width, int height, int samples) {
  // Storage is laid out again only when the size or the sample count changes; the GL names are
  // made once and kept. A count of 0 gives plain single-sampled storage.
  if (framebuffer && width == targetWidth && height == targetHeight && samples == targetSamples) return;
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glGenFramebuffers(1, &resolved);
    glGenRenderbuffers(1, &resolvedColour);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The second buffer is single-sampled and has no depth, as it only receives the averaged colour.
  glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) Log::Error("The off-screen frame buffer is incomplete; frames will not show");
  // Remembered even when a buffer is incomplete, so the error is logged once per size and sample
  // count, not every frame.
  targetWidth = width;
  targetHeight = height;
  targetSamples = samples;
}

void GlRenderBackend::Render(World& world) {
  const int width = Screen::Width(), height = Screen::Height();
  const QualityValues& quality = world.System<QualitySettings>().values;
  // Zero means the driver was not asked yet. With a maximum of 4, a setting of 8 becomes 4 below,
  // and a setting of 1 becomes 0.
  if (!maxSamples) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // 0 or 1 asks for none; more than the driver offers gets what it offers.
  const int samples = quality.antiAliasing > 1 ? std::min(quality.antiAliasing, std::max(maxSamples, 1)) : 0;
  const int shadows = quality.shadows == ShadowQuality::All ? 2 : quality.shadows == ShadowQuality::HardOnly ? 1 : 0;
  EnsureTarget(width, height, samples);
  stats = {};
  stats.width = width;
  stats.height = height;
  scene->Draw(world, width, height, framebuffer, shadows, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  ui->Draw(scene->Canvases(), width, height, stats);
  particles->DrawOverInterface(world, width, height, stats);
  drawn = true;

  // The samples averaged into the frame screenshots read, then that frame onto the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Resolving into a buffer of our own first keeps the frame readable after the window has
  // swapped.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (overlay) overlay();
  if (present) present();
  textures->Collect();
  if (text) text->EndFrame();
}

Texture2D GlRenderBackend::ReadFrame() {
  Texture2D frame;
  // Before the first Render there is nothing to read, and the picture comes back empty.
  if (!drawn) return frame;
  frame.name = "Frame";
  frame.width = targetWidth;
  frame.height = targetHeight;
  frame.pixels.resize(static_cast<size_t>(targetWidth) * targetHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, targetWidth, targetHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads rows from the bottom; pictures keep them from the top.
  const size_t row = static_cast<size_t>(targetWidth) * 4;
  // Swaps rows in place: of 4 rows, 0 with 3 and 1 with 2. An odd height leaves its middle row,
  // which is already where it belongs.
  for (int y = 0; y < targetHeight / 2; ++y)
    std::swap_ranges(frame.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     frame.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     frame.pixels.begin() + static_cast<std::ptrdiff_t>((targetHeight - 1 - y) * row));
  // The frame is opaque, whatever the blending left in alpha.
  for (size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
  return frame;
}

}  // namespace Engine
