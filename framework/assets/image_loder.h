#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/routines/routine.h"

namespace Engine {
class Sprite;
}

namespace ZembraFramework {

// Fetches pictures by URL, keeps about fifty in memory and a copy of each on
// disk under the persistent data folder's "Caches/Image/"; a picture asked for
// again comes from memory, or from the disk copy through its file URL.
class ImageLoder {
 public:
  using Texture = std::shared_ptr<Engine::Texture2D>;
  using TextureAction = std::function<void(Texture)>;
  // The texture and the URL it was loaded from (the file URL when read from disk).
  using TextureUrlAction = std::function<void(Texture, const std::string&)>;

  struct CacheImage {
    std::string url;
    Texture texture;
    // Never filled by the loader.
    std::shared_ptr<Engine::Sprite> sprite;
  };

  // Oldest first.
  std::vector<CacheImage> allLoadsTexture;
  // Only Clear touches it.
  std::vector<CacheImage> allLoadsImage;
  int _maxCacheCount = 50;

  // From memory the callback runs before this returns; otherwise later, and
  // only if the download succeeds.
  void GetTexture(const std::string& url, TextureAction callback, bool cacheToMemory = true, bool cacheToLocal = true);
  void GetTexture(const std::string& url, TextureUrlAction callback, bool cacheToMemory = true,
                  bool cacheToLocal = true);
  // The texture cached in memory under exactly url, or null.
  Texture GetTexture(const std::string& url) const;
  // Always null: sprites are never stored.
  std::shared_ptr<Engine::Sprite> GetSprite(const std::string& url) const;
  Engine::Routine DownloadTexture(std::string url, TextureUrlAction callback, bool cacheToMemory = true,
                                  bool cacheToLocal = true);
  // Past the bound the oldest entry goes and this texture is not kept, so the
  // cache holds 50 or 51 entries once full.
  void Cache(const std::string& url, Texture texture);
  // The disk cache file for url: the MD5 of url (32 lower-case hex digits) plus
  // url's extension. A tail after the last "." that is not 1 to 10 ASCII letters
  // and digits is left out, so the name never leaves the cache folder.
  std::string GetPath(const std::string& url) const;
  // "file://" + GetPath(url).
  std::string GetCahePath(const std::string& url) const;
  void Clear();

 private:
  void WriteToDisk(const std::string& url, const Engine::Texture2D& texture) const;
};

}  // namespace ZembraFramework
