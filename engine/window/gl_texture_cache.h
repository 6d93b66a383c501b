#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

struct Texture2D;

// The GL textures of resources and of textures made at run time, uploaded once.
// A missing resource draws as plain white (the material's colour alone) and is
// reported once.
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  unsigned White() const { return white; }
  // A PNG or JPEG resource ("Textures/Grass"); white when "" or missing.
  unsigned ForResource(const std::string& path);
  // A texture in memory (raw images); uploaded again when its pixels change size.
  unsigned ForTexture(const std::shared_ptr<Texture2D>& texture);
  // Frees textures whose owners are gone; once a frame.
  void Collect();

  // Rows from the bottom, as GL takes them.
  static unsigned Upload(int width, int height, const void* rgba);
  static unsigned UploadRowsFromTop(const Texture2D& texture);

 private:
  struct Runtime {
    std::weak_ptr<Texture2D> owner;
    unsigned id = 0;
    int width = 0, height = 0;
    const void* data = nullptr;
  };
  unsigned white = 0;
  std::unordered_map<std::string, unsigned> resources;
  std::unordered_map<const Texture2D*, Runtime> runtime;
};

}  // namespace Engine
