#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace Engine {

// A set of sprites loaded together.
//
// Resource form (".spriteatlas", JSON): {"sprites": [SPRITE, ...]} where each
// SPRITE is a sprite object as in a ".sprite" file or the resource path of one.
class SpriteAtlas {
 public:
  std::string name;

  // An atlas resource; null when missing. Malformed data is logged as an error and gives null.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);

  int SpriteCount() const { return static_cast<int>(sprites.size()); }
  // Copies of every sprite, each named after its sprite with "(Clone)" appended.
  std::vector<std::shared_ptr<Sprite>> GetSprites() const;
  // A copy of the sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;

  std::vector<std::shared_ptr<Sprite>> sprites;
};

}  // namespace Engine
