#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace Engine {

class Texture2D;

// A texture on a canvas, without a sprite (remote images, screenshots).
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace Engine
