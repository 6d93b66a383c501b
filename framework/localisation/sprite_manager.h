/*
 * Declares the sprite service behind ISpriteManager: atlases are loaded by path and their sprites
 * are then looked up by name.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/service_locator.h"
#include "framework/localisation/i_sprite_manager.h"

namespace ZembraFramework {

class SpriteManager : public ISpriteManager {
 public:
  // Created on first use; logs "SpriteManager init".
  static SpriteManager& Instance();

  std::shared_ptr<Engine::SpriteAtlas> LoadResourceAtlas(const std::string& _path) override;
  void LoadAssecBundleAtlas(const std::string& _path) override;
  // Null for an unknown name; the result is the shared sprite itself, not a copy.
  std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) const override;
  void Unload(const std::string& path) override;
  void UnloadAll() override;
  int GetAtlasCount() const override { return static_cast<int>(atlasDic.size()); }
  int GetSpriteCount() const override { return static_cast<int>(spriteDic.size()); }
  void LogAtlas() const override;
  void LogSprite() const override;

  std::map<std::string, std::shared_ptr<Engine::SpriteAtlas>> atlasDic;
  // Keys have "(Clone)" removed and are unique across the loaded atlases. Change it together with
  // atlasDic, or Unload and the duplicate check go wrong.
  std::map<std::string, std::shared_ptr<Engine::Sprite>> spriteDic;

 private:
  friend class Engine::ServiceLocator;
  SpriteManager();
  void Register(const std::string& path, std::shared_ptr<Engine::SpriteAtlas> atlas);
};

}  // namespace ZembraFramework
