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
// "texture": "Textures/Age", "pivot": [0.5, 0.5], "border": [24, 24, 24, 24]};
// the name defaults to the last segment of the resource path. The border
// (pixels from the left, bottom, right and top edges) marks the corners and
// edges that a sliced image keeps at their size while the middle stretches.
struct Sprite {
  std::string name;
  Vector2 size;
  std::string texture;
  Vector2 pivot{0.5f, 0.5f};
  // Left, bottom, right, top, in pixels; all 0 for a sprite that only stretches.
  Vector4 border;
  // The resource it was loaded from, "" for a sprite made in code.
  std::string resourcePath;

  // A sprite resource; null when missing. Malformed data is logged as an error and gives null.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  // The same sprite as a new object, named after it with "(Clone)" appended.
  std::shared_ptr<Sprite> Instantiate() const;
};

}  // namespace Engine
