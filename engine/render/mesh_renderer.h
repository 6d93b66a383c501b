#pragma once
#include <string>

#include "engine/render/renderer.h"

namespace Engine {

// A renderer that draws a model resource ("Models/Chair") when it names one
// the window can load, else one of the built-in meshes by name. The model is
// only what is seen: physics keeps to the object's colliders.
class MeshRenderer : public Renderer {
 public:
  std::string mesh = "Cube";
  std::string model;
};

}  // namespace Engine
