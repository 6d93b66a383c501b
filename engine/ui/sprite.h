#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

// A picture of a texture: what images show. Headless there are no pixels; a
// sprite is its name, its size in pixels and the texture it comes from.
//
// Resource form (".sprite", JSON): {"name": "age12", "size": [96, 96],
// "texture": "Textures/Age", "pivot": [0.5, 0.5]}; the name defaults to the
// last segment of the resource path.
struct Sprite {
  std::string name;
  Vector2 size;
  std::string texture;
  Vector2 pivot{0.5f, 0.5f};
  // The resource it was loaded from, "" for a sprite made in code.
  std::string resourcePath;

  // A sprite resource; null when missing. Malformed data is logged as an error and gives null.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  // The same sprite as a new object, named after it with "(Clone)" appended.
  std::shared_ptr<Sprite> Instantiate() const;
};

}  // namespace Engine
