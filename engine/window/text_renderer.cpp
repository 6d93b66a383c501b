/*
 * Caches drawn labels as GL textures. Render looks a label up or draws and uploads it, stamping it
 * with the current frame; EndFrame advances that count and frees stale entries. GL calls happen in
 * both and in the destructor, so the GL context must be current.
 */
#include "engine/window/text_renderer.h"

#include <algorithm>

#include "engine/window/gl_api.h"
#include "engine/window/gl_texture_cache.h"

namespace Engine {
namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr int kMaxPixelSize = 512;

}  // namespace

TextRenderer::TextRenderer(Raster r) : raster(std::move(r)) {}

TextRenderer::~TextRenderer() {
  for (auto& [key, label] : labels)
    if (label.texture) glDeleteTextures(1, &label.texture);
}

const TextRenderer::Label* TextRenderer::Render(std::string_view text, int pixelSize, Align align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::string key;
  key.reserve(text.size() + 8);
  key.append(std::to_string(pixelSize)).push_back(static_cast<char>('0' + static_cast<int>(align)));
  key.append(text);
  if (auto it = labels.find(key); it != labels.end()) {
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  // Stored before drawing, so a failed label stays with texture 0 and is not drawn again on each
  // call.
  Label& label = labels[key];
  label.lastUsed = frame;
  Texture2D picture;
  if (!raster || !raster(text, pixelSize, align, picture) || picture.width <= 0 || picture.height <= 0) return nullptr;
  label.texture = GlTextureCache::UploadRowsFromTop(picture);
  label.width = picture.width;
  label.height = picture.height;
  return &label;
}

void TextRenderer::EndFrame() {
  ++frame;
  for (auto it = labels.begin(); it != labels.end();) {
    // A label last used in frame 10 survives frame 310 and is freed at 311.
    if (frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = labels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
