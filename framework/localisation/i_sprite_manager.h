#pragma once
#include <memory>
#include <string>

#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"

namespace ZembraFramework {

// Sprite atlases loaded from resources, and their sprites by name; reached as GI::Sprite().
class ISpriteManager {
 public:
  virtual ~ISpriteManager() = default;

  // The atlas, loaded once per path. A missing atlas throws MissingObjectError;
  // a sprite name another atlas already has throws DuplicateKeyError, and
  // nothing of this atlas is kept.
  virtual std::shared_ptr<Engine::SpriteAtlas> LoadResourceAtlas(const std::string& _path) = 0;
  // The same without a result; a missing atlas is a warning.
  virtual void LoadAssecBundleAtlas(const std::string& _path) = 0;
  virtual std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) const = 0;
  virtual void Unload(const std::string& path) = 0;
  virtual void UnloadAll() = 0;
  virtual int GetAtlasCount() const = 0;
  virtual int GetSpriteCount() const = 0;
  virtual void LogAtlas() const = 0;
  virtual void LogSprite() const = 0;
};

}  // namespace ZembraFramework
