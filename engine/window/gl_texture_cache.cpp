/*
 * Turns picture files and in-memory images into GL textures and hands out their ids, keeping each
 * upload for later calls. Resources are keyed by path and stay until the cache is destroyed;
 * runtime images are keyed by address, with a weak pointer that tells when the image has gone.
 * Both kinds pass through the row flip and then the shared upload. Construction, uploads and
 * deletion need a current GL context.
 */
#include "engine/window/gl_texture_cache.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/log/log.h"
#include "engine/window/gl_api.h"

namespace Engine {

GlTextureCache::GlTextureCache() {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  white = Upload(1, 1, pixel);
}

GlTextureCache::~GlTextureCache() {
  glDeleteTextures(1, &white);
  // A resource that failed to load holds the white id, which was deleted above, so it is skipped
  // here.
  for (auto& [path, id] : resources)
    if (id != white) glDeleteTextures(1, &id);
  for (auto& [key, r] : runtime) glDeleteTextures(1, &r.id);
}

unsigned GlTextureCache::Upload(int width, int height, const void* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeat, so a scrolling offset (the river) wraps round.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

unsigned GlTextureCache::UploadRowsFromTop(const Texture2D& texture) {
  // Pictures store rows from the top; GL's texture coordinates start at the bottom.
  std::vector<std::uint8_t> flipped(texture.pixels.size());
  // Four bytes a pixel, no padding. With height 4, row 0 is copied to row 3 and row 1 to row 2.
  const size_t row = static_cast<size_t>(texture.width) * 4;
  for (int y = 0; y < texture.height; ++y)
    std::copy_n(texture.pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((texture.height - 1 - y) * row));
  return Upload(texture.width, texture.height, flipped.data());
}

unsigned GlTextureCache::ForResource(const std::string& path) {
  if (path.empty()) return white;
  if (auto it = resources.find(path); it != resources.end()) return it->second;
  unsigned id = white;
  const auto file = Resources::Find(path, {".png", ".jpg", ".jpeg"});
  const auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
  const auto texture = bytes ? Texture2D::Decode(*bytes) : std::nullopt;
  if (texture) {
    id = UploadRowsFromTop(*texture);
  } else {
    Log::Warning("Texture '" + path + "' " + (file ? "is not a readable PNG or JPEG" : "was not found") +
                 "; drawing its colour alone");
  }
  // Failures are stored too, as white, so a bad path costs one search and one warning.
  resources.emplace(path, id);
  return id;
}

unsigned GlTextureCache::ForTexture(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4)
    return white;
  Runtime& r = runtime[texture.get()];
  // A new image can be allocated at the address of one that has gone, so a matching key is not
  // enough: the stored owner must still be alive and be this very image.
  const bool stale = r.owner.expired() || r.owner.lock() != texture;
  if (r.id && !stale && r.width == texture->width && r.height == texture->height && r.data == texture->pixels.data())
    return r.id;
  if (r.id) glDeleteTextures(1, &r.id);
  r.id = UploadRowsFromTop(*texture);
  r.owner = texture;
  r.width = texture->width;
  r.height = texture->height;
  r.data = texture->pixels.data();
  return r.id;
}

void GlTextureCache::Collect() {
  for (auto it = runtime.begin(); it != runtime.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = runtime.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
