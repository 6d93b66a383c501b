#pragma once
#include <string>

#include "engine/render/renderer.h"

namespace Engine {

// A renderer that draws a model resource ("Models/Chair") when it names one
// the window can load, else one of the built-in meshes by name. The model is
// only what is seen: physics keeps to the object's colliders.
class MeshRenderer : public Renderer {
 public:
  const std::string& Mesh() const { return mesh; }
  void SetMesh(const std::string& value);
  const std::string& Model() const { return model; }
  void SetModel(const std::string& value);

 private:
  std::string mesh = "Cube";
  std::string model;
};

}  // namespace Engine
