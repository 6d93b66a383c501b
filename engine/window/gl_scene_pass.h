#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/window/matrix4.h"
#include "engine/window/primitive_mesh.h"

namespace Engine {

class Camera;
class GameObject;
class GlProgram;
class GlTextureCache;
class Light;
struct Material;

// Draws the loaded scenes' mesh renderers for each camera: one directional
// light and ambient, opaque objects in instanced batches (one draw call per
// mesh, texture and blend), then the transparent queue back to front.
class GlScenePass {
 public:
  explicit GlScenePass(GlTextureCache& textures);
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Clears and draws for every enabled camera, lowest depth first; black
  // without a camera. Adds to the stats.
  void Draw(World& world, int width, int height, RenderStats& stats);

 private:
  struct Instance {
    float model[16];
    float color[4];
    float uvTransform[4];  // scale x, y, offset x, y
  };
  struct BatchKey {
    int mesh;
    unsigned texture;
    int srcBlend, dstBlend;  // 0 for opaque
    bool depthWrite;
    bool operator==(const BatchKey&) const = default;
  };
  // Opaque objects of one mesh, texture and blend: all of this frame's, with
  // their layer bits, and those a camera that sees only some layers draws.
  struct Batch {
    BatchKey key;
    std::vector<Instance> all;
    std::vector<std::uint32_t> layerBits;
    std::vector<Instance> visible;
  };
  struct Item {
    BatchKey key;
    int layer;
    float depthKey;
    Instance instance;
    Vector3 position;
  };
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };

  void Collect(GameObject& object, const Matrix4& parent);
  void AddItem(const Material& material, int mesh, int layer, const Matrix4& world);
  void DrawCamera(const Camera& camera, int width, int height, RenderStats& stats);
  // Picks this camera's opaque instances and sorts its transparent queue.
  void BuildBatches(const Camera& camera, Vector3 eye, Vector3 forward, RenderStats& stats);
  void DrawBatch(const BatchKey& key, const Instance* instances, size_t count, RenderStats& stats);
  Batch& BatchFor(const BatchKey& key);

  GlTextureCache& textures;
  std::unique_ptr<GlProgram> program;
  Mesh meshes[6];
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  int uViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uTexture = -1;
  // Kept between frames so a steady frame reuses its storage.
  std::vector<Item> items;  // the transparent ones, sorted per camera
  std::vector<Batch> batches;
  Batch* lastBatch = nullptr;
  std::vector<Item*> transparent;
  std::vector<Instance> run;
  std::vector<Camera*> cameras;
  const Light* light = nullptr;  // this frame's sun, found by the walk
};

}  // namespace Engine
