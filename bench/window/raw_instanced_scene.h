#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Bench {

// The floor the renderer is measured against: the same objects drawn with
// plain OpenGL 3.3, as a hand-written program would, from flat arrays of
// poses instead of a scene graph. Each frame it builds the instance data of
// every object (model matrix, colour), sorts the faded ones back to front and
// issues one instanced draw call per mesh (and per run of faded objects), the
// draw calls the renderer makes. Needs a current GL context for its whole life.
class RawInstancedScene {
 public:
  struct Object {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 scale;
    Engine::Color color;
    int mesh;  // a primitive's number
    bool faded;
  };

  explicit RawInstancedScene(std::vector<Object> objects);
  ~RawInstancedScene();
  RawInstancedScene(const RawInstancedScene&) = delete;
  RawInstancedScene& operator=(const RawInstancedScene&) = delete;

  // Draws one frame into the bound frame buffer; returns the processor
  // seconds spent building the instance data (the driver's work left out).
  double Draw(int width, int height, Engine::Vector3 eye, Engine::Quaternion view, float fieldOfView);
  int DrawCalls() const { return drawCalls; }

 private:
  struct Instance {
    float model[16];
    float color[4];
  };
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  void Submit(int mesh, const Instance* instances, size_t count);

  std::vector<Object> objects;
  std::vector<std::vector<Instance>> opaque;  // by mesh
  std::vector<std::pair<float, std::uint32_t>> fadedOrder;
  std::vector<Instance> run;
  Mesh meshes[6];
  unsigned program = 0, instanceBuffer = 0;
  size_t capacity = 0;
  int uViewProj = -1;
  int drawCalls = 0;
};

}  // namespace Bench
