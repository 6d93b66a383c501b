#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/window/matrix4.h"
#include "engine/window/primitive_mesh.h"
#include "engine/window/scene_draw_list.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class GlProgram;
class GlTextureCache;
class Light;
class MeshRenderer;
class Transform;
struct Material;

// Draws the loaded scenes' mesh renderers for each camera: the sky's gradient
// (cameras that clear to the skybox), the sun's shadow map of the opaque
// objects around what the camera sees, opaque objects in instanced batches
// (one draw call per mesh, texture and blend), then the transparent queue
// back to front; lit by one directional light and hemisphere ambient, with
// distance fog.
class GlScenePass : private DrawKeyResolver {
 public:
  explicit GlScenePass(GlTextureCache& textures);
  ~GlScenePass() override;
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Clears and draws into the frame buffer target for every enabled camera,
  // lowest depth first; black without a camera. shadows: 0 off, 1 hard, 2
  // with filtered edges. Adds to the stats.
  void Draw(World& world, int width, int height, unsigned target, int shadows, RenderStats& stats);
  // The enabled root canvases this frame's walk found, in hierarchy order (the UI pass draws them).
  const std::vector<Canvas*>& Canvases() const { return canvases; }
  // Runs after each camera's meshes, with its view and projection, into the same target (the particles).
  std::function<void(const Camera&, const Matrix4& viewProjection, RenderStats&)> afterCamera;

 private:
  // Where a batch's instances are in a buffer for this camera's draw calls.
  struct BatchDraw {
    unsigned buffer = 0;
    size_t offset = 0;
    size_t count = 0;
  };
  // A batch's room in the kept instance buffer, in instances.
  struct Region {
    size_t base = 0, capacity = 0;
  };
  // A node of this frame's walk: its world matrix is worked out only when a
  // renderer under it must read its pose again.
  struct Node {
    const Transform* transform;
    const Node* parent;
    bool identity;
    std::uint64_t stamp;  // the latest move stamp of it and its ancestors
    mutable bool computed = false;
    mutable Matrix4 world;
    const Matrix4& World() const;
  };
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };

  struct Sun {
    Vector3 direction;
    Quaternion rotation;
    const Light* light;
  };

  // What of an object's components drawing reads: its first mesh renderers, and
  // whether it is an interface element (the UI pass's, so none of them draws here).
  struct ObjectLook {
    const MeshRenderer* renderers[4];
    int count = 0;
    bool isUi = false;
  };

  static Mesh UploadMesh(const void* vertices, size_t bytes, const std::vector<std::uint32_t>& indices, bool coloured);
  static Node NodeOf(const Transform& transform, const Node* parent);
  // Calls other with each component that is neither a mesh renderer nor a rectangle.
  template <class Other>
  static ObjectLook LookOf(const GameObject& object, Other&& other);
  // The whole scene: every renderer, the cameras, the sun and the canvases, in hierarchy order.
  void ReadAll(World& world, std::uint64_t stamp);
  void Collect(GameObject& object, const Node* parent);
  // Only what the scene says changed since the last read; false when that needs a
  // full read (a camera, light or canvas came or went, a renderer started blending).
  bool ReadChanges(World& world);
  bool ReadRenderer(const MeshRenderer& renderer);
  bool ReadObject(const GameObject& object);
  // An object marked for destruction: its subtree stops drawing.
  bool ForgetUnder(const GameObject& object);
  // A moved transform: the poses of the renderers under it.
  void Repose(const Transform& transform);
  void ReposeUnder(const GameObject& object, const Node& node);
  // Whether a full read would draw this renderer.
  static bool Draws(const MeshRenderer& renderer);
  // The walk's nodes from the root down to this transform; the last one is its own.
  const Node& ChainTo(const Transform& transform);
  bool IsBlended(std::uint32_t slot) const;
  void Forget(std::uint32_t slot, ObjectId id);
  // The mesh slot of a model resource, loaded on first sight; −1 when it cannot be loaded.
  int ModelMesh(const std::string& path);
  bool KeyOf(const MeshRenderer& renderer, const Material& material, DrawKey& key) override;
  void DrawCamera(const Camera& camera, int width, int height, unsigned target, int shadows, RenderStats& stats);
  // Brings the kept instance buffer up to date with the draw list: the changed spans only,
  // everything when a batch outgrew its room.
  void UploadKept();
  // Puts this camera's blended instances (and, for a camera that sees only some layers,
  // its opaque ones) in the stream buffer, once for all of its passes.
  void Upload();
  // The sun's view of what the camera sees up to the shadow distance, into the depth map.
  Matrix4 DrawShadowMap(const Camera& camera, float aspect, const Sun& sun, RenderStats& stats);
  void DrawSky(const Camera& camera, float aspect, const Light* light, RenderStats& stats);
  void EnsureShadowMap();
  // Picks this camera's opaque instances and sorts its transparent queue.
  void BuildBatches(const Camera& camera, Vector3 eye, Vector3 forward, RenderStats& stats);
  void DrawBatch(const DrawKey& key, unsigned buffer, size_t offset, size_t count, RenderStats& stats);

  GlTextureCache& textures;
  std::unique_ptr<GlProgram> program, depthProgram, skyProgram;
  // The built-in primitives first (by their type's number), then loaded models.
  std::vector<Mesh> meshes;
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, PathHash, std::equal_to<>> modelMeshes;
  SceneDrawList drawList;
  const World* drawnWorld = nullptr;
  // Opaque instances kept between frames, a region per batch; and the per-camera stream.
  unsigned keptBuffer = 0;
  std::vector<Region> regions;
  unsigned instanceBuffer = 0;
  size_t instanceCapacity = 0;
  unsigned skyVao = 0;
  unsigned shadowFramebuffer = 0, shadowMap = 0;
  struct {
    int viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
    int texture = -1, shadowMap = -1, eye = -1, fogColor = -1, fogRange = -1, shadowMode = -1, shadowTexel = -1;
  } u;
  int uDepthViewProj = -1;
  struct {
    int forward = -1, right = -1, up = -1, horizon = -1, zenith = -1, below = -1;
  } uSky;
  // Kept between frames so a steady frame reuses its storage.
  std::vector<BatchDraw> draws;                              // by batch, for the camera being drawn
  std::vector<DrawInstance> visible;                         // a layer-limited camera's opaque instances
  std::vector<std::uint32_t> blended;                        // this frame's blended entries, in walk order
  std::vector<std::pair<float, std::uint32_t>> transparent;  // this camera's: depth, entry (walk index while sorting)
  std::vector<DrawInstance> transparentInstances;            // in drawing order
  std::vector<std::pair<size_t, size_t>> runs;               // transparent runs of one key: first, count
  size_t transparentOffset = 0;
  std::vector<const Transform*> path;
  std::vector<Node> chain;
  std::vector<Camera*> cameras;
  std::vector<Canvas*> canvases;
  const Light* light = nullptr;  // this frame's sun, found by the walk
  bool everyLayer = true;        // the camera being drawn sees every layer
  std::uint32_t cullingMask = 0xffffffffu;
};

}  // namespace Engine
