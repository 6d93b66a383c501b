#pragma once
#include <string>

#include "engine/render/renderer.h"

namespace Engine {

// A renderer that draws one of the built-in meshes by name.
class MeshRenderer : public Renderer {
 public:
  std::string mesh = "Cube";
};

}  // namespace Engine
