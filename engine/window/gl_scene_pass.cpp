/*
 * Draws a world's meshes for each of its cameras: shadow map, background, opaque batches, then
 * blended ones from back to front. Draw first brings a kept draw list up to date, from the
 * reported changes alone when it can and by walking the whole world when it cannot. Reading the
 * world also gathers the cameras, the light and the canvases. Kept batches live in one GPU buffer,
 * and what is picked for a single camera goes to another. BuildBatches chooses the ranges to draw,
 * so it runs before the shadow map and the colour draws that use them.
 */
#include "engine/window/gl_scene_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "engine/assets/model.h"
#include "engine/core/moved_transforms.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/camera_view.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_stream_buffer.h"
#include "engine/window/gl_texture_cache.h"
#include "engine/window/scene_shaders.h"

namespace Engine {
namespace {

// How far from the camera shadows are drawn, and how far behind that range
// (towards the sun) casters may stand.
constexpr float kShadowDistance = 60;
constexpr float kCasterReach = 60;
// Side of the square map in texels. DrawShadowMap snaps to the texel size that follows from it,
// and the mesh shader gets its inverse.
constexpr int kShadowMapSize = 2048;

// The engine's blend factor numbers (as materials store them in "_SrcBlend").
GLenum BlendFactor(int value) {
  // The position in this table is the number, so the order must not change: 5 is source alpha and
  // 10 is one minus source alpha, the two defaults KeyOf uses.
  static constexpr GLenum kFactors[] = {GL_ZERO,
                                        GL_ONE,
                                        GL_DST_COLOR,
                                        GL_SRC_COLOR,
                                        GL_ONE_MINUS_DST_COLOR,
                                        GL_SRC_ALPHA,
                                        GL_ONE_MINUS_SRC_COLOR,
                                        GL_DST_ALPHA,
                                        GL_ONE_MINUS_DST_ALPHA,
                                        GL_SRC_ALPHA_SATURATE,
                                        GL_ONE_MINUS_SRC_ALPHA};
  // Numbers outside the table act as a factor of one instead of reading past its end.
  return value >= 0 && value <= 10 ? kFactors[value] : GL_ONE;
}

float FloatOr(const Material& m, const char* name, float fallback) {
  auto it = m.floats.find(name);
  return it == m.floats.end() ? fallback : it->second;
}

// Model vertices carry a colour where primitives have texture coordinates.
constexpr GLuint kColourAttribute = 9;

}  // namespace

// Puts a mesh into static buffers and records its layout in a vertex array. The vertices must be
// ModelVertex when coloured is set and MeshVertex otherwise, because the strides and offsets are
// taken from those types.
GlScenePass::Mesh GlScenePass::UploadMesh(const void* vertices, size_t bytes, const std::vector<std::uint32_t>& indices,
                                          bool coloured) {
  GlScenePass::Mesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<int>(indices.size());
  const auto attribute = [](GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  if (coloured) {
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    attribute(0, 3, stride, offsetof(ModelVertex, px));
    attribute(1, 3, stride, offsetof(ModelVertex, nx));
    attribute(kColourAttribute, 4, stride, offsetof(ModelVertex, r));
  } else {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    attribute(0, 3, stride, offsetof(MeshVertex, px));
    attribute(1, 3, stride, offsetof(MeshVertex, nx));
    attribute(2, 2, stride, offsetof(MeshVertex, u));
  }
  // Attributes 3 to 8 advance once per instance. They are only switched on here; DrawBatch points
  // them at a buffer before each draw, as buffer and offset differ from draw to draw.
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The vertex array remembers its index buffer, so it is unbound before other code can bind a
  // different one into it.
  glBindVertexArray(0);
  return mesh;
}

// Compiles the three programs, looks up their uniforms once and creates the buffers and built-in
// meshes. Needs a current GL context.
GlScenePass::GlScenePass(GlTextureCache& t) : textures(t) {
  program = std::make_unique<GlProgram>(SceneShaders::kMeshVertex, SceneShaders::kMeshFragment);
  u.viewProj = program->Uniform("uViewProj");
  u.lightViewProj = program->Uniform("uLightViewProj");
  u.lightDir = program->Uniform("uLightDir");
  u.lightColor = program->Uniform("uLightColor");
  u.skyAmbient = program->Uniform("uSkyAmbient");
  u.groundAmbient = program->Uniform("uGroundAmbient");
  u.texture = program->Uniform("uTexture");
  u.shadowMap = program->Uniform("uShadowMap");
  u.eye = program->Uniform("uEye");
  u.fogColor = program->Uniform("uFogColor");
  u.fogRange = program->Uniform("uFogRange");
  u.shadowMode = program->Uniform("uShadowMode");
  u.shadowTexel = program->Uniform("uShadowTexel");
  depthProgram = std::make_unique<GlProgram>(SceneShaders::kDepthVertex, SceneShaders::kDepthFragment);
  uDepthViewProj = depthProgram->Uniform("uViewProj");
  skyProgram = std::make_unique<GlProgram>(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment);
  uSky.forward = skyProgram->Uniform("uForward");
  uSky.right = skyProgram->Uniform("uRight");
  uSky.up = skyProgram->Uniform("uUp");
  uSky.horizon = skyProgram->Uniform("uHorizon");
  uSky.zenith = skyProgram->Uniform("uZenith");
  uSky.below = skyProgram->Uniform("uBelow");
  glGenVertexArrays(1, &skyVao);
  EnsureShadowMap();
  glGenBuffers(1, &instanceBuffer);
  glGenBuffers(1, &keptBuffer);
  // The primitives must be uploaded first and in the order of their enum values: KeyOf uses the
  // value itself as the index into meshes. Models are appended after them, from index 6 on.
  for (int i = 0; i < 6; ++i) {
    const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
    meshes.push_back(UploadMesh(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices, false));
  }
  // Primitives carry no vertex colours: the constant white leaves their material's colour as it is.
  glVertexAttrib4f(kColourAttribute, 1, 1, 1, 1);
  glBindVertexArray(0);
}

// Textures drawn with are the cache's and stay; only the shadow map was created here. The programs
// go with their owning pointers.
GlScenePass::~GlScenePass() {
  for (Mesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteBuffers(1, &keptBuffer);
  glDeleteVertexArrays(1, &skyVao);
  glDeleteFramebuffers(1, &shadowFramebuffer);
  glDeleteTextures(1, &shadowMap);
}

void GlScenePass::EnsureShadowMap() {
  if (shadowMap) return;
  // A depth texture read with comparison: each lookup is already a 2×2 filtered test.
  glGenTextures(1, &shadowMap);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  // The shadow buffer has no colour attachment, so drawing to and reading from colour are both
  // switched off for it.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("The shadow map's frame buffer is incomplete; shadows will not show");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works out which batch a renderer belongs to: renderers with equal keys can be drawn in one
// instanced call. Returns false when the renderer names neither a model that loads nor a known
// primitive, so there is nothing to draw.
bool GlScenePass::KeyOf(const MeshRenderer& renderer, const Material& material, DrawKey& key) {
  int mesh = renderer.Model().empty() ? -1 : ModelMesh(renderer.Model());
  PrimitiveType type;
  // A model that failed to load gives -1 as well, so the renderer's primitive steps in for it.
  if (mesh < 0 && PrimitiveNamed(renderer.Mesh(), type)) mesh = static_cast<int>(type);
  if (mesh < 0) return false;
  const bool blended = material.IsTransparent();
  key.mesh = mesh;
  key.texture = textures.ForResource(material.mainTexture);
  // Opaque materials get 0 for both factors whatever they store, so a leftover blend setting does
  // not split a batch.
  key.srcBlend = blended ? static_cast<int>(FloatOr(material, "_SrcBlend", 5)) : 0;
  key.dstBlend = blended ? static_cast<int>(FloatOr(material, "_DstBlend", 10)) : 0;
  // Blended materials leave depth alone unless they ask to write it, so surfaces behind one
  // another can all show.
  key.depthWrite = !blended || FloatOr(material, "_ZWrite", 0) != 0;
  // A blended material never casts, even when its renderer asks to.
  key.castShadows = renderer.CastShadows() && !blended;
  return true;
}

// Computes the world matrix on first use and keeps it, asking the parents up the chain in turn.
// Many nodes are never asked, so a walk over objects that did not move costs no matrix products.
// The parent node has to outlive this one.
const Matrix4& GlScenePass::Node::World() const {
  static const Matrix4 kIdentity = Matrix4::Identity();
  if (identity) return kIdentity;
  if (!computed) {
    const Matrix4 local = Matrix4::TRS(transform->LocalPosition(), transform->LocalRotation(), transform->LocalScale());
    // Below an identity parent the local matrix already is the world matrix. An identity node
    // implies that everything above it is identity too, so no ancestor is missed.
    world = parent && !parent->identity ? parent->World() * local : local;
    computed = true;
  }
  return world;
}

namespace {
// Exact type checks by the type's name address: this walk visits every
// component of a level each frame, and the names of one program's types are
// one string each, where a full type_info comparison may compare the names
// character by character (nothing derives from the types looked for).
bool IsType(const Component& component, const std::type_info& type) { return typeid(component).name() == type.name(); }
}  // namespace

GlScenePass::Node GlScenePass::NodeOf(const Transform& t, const Node* parent) {
  const Vector3 position = t.LocalPosition(), scale = t.LocalScale();
  const Quaternion rotation = t.LocalRotation();
  const bool parentIsIdentity = !parent || parent->identity;
  // Holders of objects mostly stand at the origin: their children need no product of matrices.
  const bool identity =
      parentIsIdentity && position == Vector3{} && rotation == Quaternion::Identity() && scale == Vector3::One();
  // The newest stamp along the chain counts, so moving a parent also marks its children as moved:
  // a parent at 7 and a child at 3 give 7.
  return Node{&t, parent, identity, std::max(parent ? parent->stamp : 0, t.MoveStamp())};
}

// Sorts an object's components in one pass: mesh renderers are collected, a RectTransform marks
// the object as UI, and the rest go to the callback. Callers that need only the renderers pass an
// empty one.
template <class Other>
GlScenePass::ObjectLook GlScenePass::LookOf(const GameObject& object, Other&& other) {
  static const std::type_info& meshRendererType = typeid(MeshRenderer);
  static const std::type_info& rectType = typeid(RectTransform);
  ObjectLook look;
  const auto& components = object.Components();
  // The transform always comes first.
  for (size_t i = 1; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (IsType(*component, meshRendererType)) {
      // At most four renderers per object are kept; later ones are passed over. Draws relies on
      // the same limit through this method.
      if (look.count < 4) look.renderers[look.count++] = static_cast<const MeshRenderer*>(component);
    } else if (IsType(*component, rectType)) {
      look.isUi = true;
    } else {
      other(*component);
    }
  }
  return look;
}

// Visits an object and its children depth first, updating the draw list and gathering cameras,
// light and canvases. An inactive or destroyed object ends the walk for its whole subtree. The
// node lives on this call's stack, which is long enough for the children that point to it.
void GlScenePass::Collect(GameObject& object, const Node* parent) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  const Node node = NodeOf(object.GetTransform(), parent);
  static const std::type_info& cameraType = typeid(Camera);
  static const std::type_info& lightType = typeid(Light);
  static const std::type_info& canvasType = typeid(Canvas);
  const ObjectLook look = LookOf(object, [&](Component& component) {
    if (IsType(component, cameraType)) {
      if (component.IsEnabled() && !component.IsDestroyed()) cameras.push_back(static_cast<Camera*>(&component));
    } else if (IsType(component, lightType)) {
      // The first enabled light in walk order wins; later ones are ignored.
      if (!light && component.IsEnabled() && !component.IsDestroyed()) light = static_cast<const Light*>(&component);
    } else if (IsType(component, canvasType)) {
      auto* canvas = static_cast<Canvas*>(&component);
      if (canvas->IsEnabled() && !canvas->IsDestroyed() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    }
  });
  // UI elements are the UI pass's.
  if (!look.isUi)
    for (int i = 0; i < look.count; ++i) {
      const MeshRenderer* renderer = look.renderers[i];
      if (!renderer->IsEnabled() || renderer->IsDestroyed()) continue;
      // The matrix is handed over as a function, so it is computed only if the list asks for it.
      // The stamp tells the list how recent the pose is.
      const std::uint32_t entry = drawList.Update(
          *renderer, object.Layer(), node.stamp, [&]() -> const Matrix4& { return node.World(); }, *this);
      if (entry != SceneDrawList::kNone && drawList.At(entry).transparent) blended.push_back(entry);
    }
  for (const auto& child : object.Children()) Collect(*child, &node);
}

// Rebuilds everything from a full walk. It also works after ReadChanges gave up halfway, because
// the gathered lists are emptied first and the walk meets every drawn renderer again.
void GlScenePass::ReadAll(World& world, std::uint64_t stamp) {
  // A walk of its own: only what it meets stays.
  drawList.BeginFrame(stamp);
  blended.clear();
  cameras.clear();
  canvases.clear();
  light = nullptr;
  world.ForEachRoot([&](GameObject* root) {
    Collect(*root, nullptr);
    return false;
  });
  drawList.Sweep();
}

namespace {
// Cameras, lights and canvases are gathered only by the full walk, so a change to one of them
// cannot be read on its own.
bool IsSceneFixture(const Component& component) {
  return IsType(component, typeid(Camera)) || IsType(component, typeid(Light)) || IsType(component, typeid(Canvas));
}
}  // namespace

// Applies the reported changes to the kept draw list. False means some change needs a full walk;
// the list may then be half updated, and the caller must follow with ReadAll.
bool GlScenePass::ReadChanges(World& world) {
  for (const SceneChanges::Change& change : world.System<SceneChanges>().Pending()) {
    Object* object = ObjectTable::Lookup(change.id);
    if (!object) {
      // Gone already: whatever it drew goes with it.
      Forget(change.slot, change.id);
      continue;
    }
    if (auto* o = dynamic_cast<GameObject*>(object)) {
      if (!ReadObject(*o)) return false;
      continue;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component) continue;
    if (IsType(*component, typeid(MeshRenderer))) {
      if (!ReadRenderer(*static_cast<MeshRenderer*>(component))) return false;
    } else if (IsSceneFixture(*component)) {
      // The lists of cameras and canvases and the choice of light depend on walk order, which one
      // component does not tell.
      return false;
    } else if (!ReadObject(component->GetGameObject())) {
      return false;
    }
  }
  // Objects that only moved keep their batch and material; just the poses of their subtree are
  // written again.
  for (ObjectId id : world.System<MovedTransforms>().Drawn())
    if (Object* object = ObjectTable::Lookup(id)) Repose(*static_cast<Transform*>(object));
  // Backwards: a reread that drops its renderer takes it off this list.
  const auto& watched = drawList.Watched();
  for (size_t i = watched.size(); i-- > 0;) {
    const SceneDrawList::Entry& e = drawList.At(watched[i]);
    if (!ObjectTable::Lookup(e.id)) {
      Forget(watched[i], e.id);
    } else if (!ReadRenderer(*e.renderer)) {
      return false;
    }
  }
  return true;
}

// Tells whether a slot should be on the blended list. Every change to that list is decided by
// this, so entry and list have to be updated together.
bool GlScenePass::IsBlended(std::uint32_t slot) const {
  const SceneDrawList::Entry& e = drawList.At(slot);
  return e.drawable && e.transparent;
}

// Takes a renderer out of the draw list and, if it was blended, off the blended list. Erasing
// keeps the order of the rest, which is the walk order that breaks ties in depth.
void GlScenePass::Forget(std::uint32_t slot, ObjectId id) {
  // The id is checked along with the slot, so a slot that now holds another renderer is left
  // alone.
  if (!drawList.Holds(slot, id)) return;
  // Has to come before the drop, since the entry says whether the slot is on the blended list.
  if (IsBlended(slot)) blended.erase(std::find(blended.begin(), blended.end(), slot));
  drawList.Drop(slot, id);
}

// Answers for one renderer what the walk in Collect would decide: enabled, active, no destroyed
// object above it, not on a UI object and among the first four of its object. The two must agree,
// or a partial read would draw other things than a full one.
bool GlScenePass::Draws(const MeshRenderer& renderer) {
  if (!renderer.IsEnabled() || renderer.IsDestroyed()) return false;
  const GameObject& object = renderer.GetGameObject();
  if (!object.ActiveInHierarchy()) return false;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->IsDestroyed()) return false;
  const ObjectLook look = LookOf(object, [](Component&) {});
  if (look.isUi) return false;
  for (int i = 0; i < look.count; ++i)
    if (look.renderers[i] == &renderer) return true;
  return false;
}

// Builds the nodes from the root down to one transform and returns the last. The result points
// into storage that the next call reuses, so it must not be kept across calls.
const GlScenePass::Node& GlScenePass::ChainTo(const Transform& transform) {
  path.clear();
  for (const Transform* t = &transform; t; t = t->Parent()) path.push_back(t);
  chain.clear();
  // Each node points at its parent: no reallocation while filling.
  chain.reserve(path.size());
  // The path runs from the transform up to the root and is read backwards: C, B, A becomes A, B,
  // C, so each node finds its parent already in place.
  for (size_t i = path.size(); i-- > 0;) chain.push_back(NodeOf(*path[i], chain.empty() ? nullptr : &chain.back()));
  return chain.back();
}

// Brings one renderer's entry up to date, or forgets it when it no longer draws. False asks for a
// full walk, which happens only when it became blended.
bool GlScenePass::ReadRenderer(const MeshRenderer& renderer) {
  const std::uint32_t slot = drawList.SlotOf(renderer);
  // Noted before the update, which may change the entry's material.
  const bool wasBlended = slot != SceneDrawList::kNone && IsBlended(slot);
  if (!Draws(renderer)) {
    Forget(slot, renderer.Id());
    return true;
  }
  const Node& node = ChainTo(renderer.GetTransform());
  const std::uint32_t entry = drawList.Update(
      renderer, renderer.GetGameObject().Layer(), node.stamp, [&]() -> const Matrix4& { return node.World(); }, *this);
  const bool isBlended = entry != SceneDrawList::kNone && IsBlended(entry);
  // A newly blended one sorts among the others by the walk's order: only a walk knows it.
  if (isBlended && !wasBlended) return false;
  // A blended renderer that turned opaque leaves the list without a walk, because removing one
  // keeps the others in order.
  if (wasBlended && !isBlended) blended.erase(std::find(blended.begin(), blended.end(), slot));
  return true;
}

// Rereads the renderers of one object, not those of its children. If the object or anything above
// it is destroyed, everything under it is forgotten instead.
bool GlScenePass::ReadObject(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->IsDestroyed()) return ForgetUnder(object);
  const ObjectLook look = LookOf(object, [](Component&) {});
  for (int i = 0; i < look.count; ++i)
    if (!ReadRenderer(*look.renderers[i])) return false;
  return true;
}

// Forgets every renderer in a subtree. Gives up with false on meeting a camera, light or canvas,
// even when part of the subtree is already forgotten; the full walk that follows puts that right.
bool GlScenePass::ForgetUnder(const GameObject& object) {
  bool fixture = false;
  const ObjectLook look = LookOf(object, [&](Component& component) { fixture = fixture || IsSceneFixture(component); });
  if (fixture) return false;
  for (int i = 0; i < look.count; ++i) Forget(drawList.SlotOf(*look.renderers[i]), look.renderers[i]->Id());
  for (const auto& child : object.Children())
    if (!ForgetUnder(*child)) return false;
  return true;
}

// Writes new world matrices for a moved transform and all below it. Inactive and destroyed objects
// are skipped, as the full walk skips them too.
void GlScenePass::Repose(const Transform& transform) {
  const GameObject& object = transform.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->IsDestroyed()) return;
  ReposeUnder(object, ChainTo(transform));
}

// The child's node is a temporary that lives until the recursive call returns, so the nodes below
// may point to it. Renderers without a slot are not being drawn and are passed over.
void GlScenePass::ReposeUnder(const GameObject& object, const Node& node) {
  const ObjectLook look = LookOf(object, [](Component&) {});
  if (!look.isUi)
    for (int i = 0; i < look.count; ++i)
      if (const std::uint32_t slot = drawList.SlotOf(*look.renderers[i]); slot != SceneDrawList::kNone)
        drawList.SetPoseAt(slot, node.World());
  for (const auto& child : object.Children())
    if (child->ActiveInHierarchy() && !child->IsDestroyed()) ReposeUnder(*child, NodeOf(child->GetTransform(), &node));
}

// Gives the index in meshes of a model, loading it the first time its path is asked for. Returns
// -1 when it cannot be loaded.
int GlScenePass::ModelMesh(const std::string& path) {
  if (const auto it = modelMeshes.find(path); it != modelMeshes.end()) return it->second;
  Model model;
  std::string error;
  int slot = -1;
  if (LoadModel(path, model, error)) {
    meshes.push_back(
        UploadMesh(model.vertices.data(), model.vertices.size() * sizeof(ModelVertex), model.indices, true));
    slot = static_cast<int>(meshes.size()) - 1;
  } else {
    Log::Warning("Model '" + path + "' " + error + "; drawing the renderer's built-in mesh");
  }
  // Failures are remembered as well, so a broken model is neither loaded again nor reported again
  // every frame.
  modelMeshes.emplace(path, slot);
  return slot;
}

// Draws one frame into the target: reads the world, uploads the kept batches, then draws the
// cameras from the lowest depth up. The shadows argument is 0 for none and is otherwise passed to
// the mesh shader as its shadow mode.
void GlScenePass::Draw(World& world, int width, int height, unsigned target, int shadows, RenderStats& stats) {
  const auto start = std::chrono::steady_clock::now();
  SceneChanges& changes = world.System<SceneChanges>();
  MovedTransforms& moved = world.System<MovedTransforms>();
  // What is kept belongs to one world; another one (or one that was never tracked) starts afresh.
  if (drawnWorld != &world || !changes.Tracking()) {
    drawList = SceneDrawList();
    drawnWorld = &world;
  }
  // Only what changed is read, unless the changes are more than their list kept.
  bool full = changes.NeedsFullRead() || !moved.DrawnComplete();
  if (!full) {
    drawList.BeginFrame(moved.LatestStamp());
    full = !ReadChanges(world);
  }
  if (full) ReadAll(world, moved.LatestStamp());
  // Both lists are emptied only after the reading, so the next frame sees just what changes from
  // here on.
  changes.MarkRead();
  moved.TakeDrawn();
  stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Lowest depth first, cameras of one depth in walk order; in place, as std::stable_sort
  // would take a buffer from the heap each frame.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t k = i; k > 0 && cameras[k]->depth < cameras[k - 1]->depth; --k) std::swap(cameras[k], cameras[k - 1]);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  // With no camera nothing else would clear the target, and the previous frame would stay. The
  // depth mask is set first because clearing obeys it.
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Once per frame and before any camera: BuildBatches takes the offsets of the kept batches from
  // the regions laid out here.
  UploadKept();
  for (const Camera* camera : cameras) DrawCamera(*camera, width, height, target, shadows, stats);
  // Leaves plain state for the interface that is drawn next: no culling, no depth test, no
  // blending.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws everything one camera sees, in a fixed order: choose and upload instances, shadow map,
// background, opaque batches, blended runs, then the callback. The shadow map comes before the
// clear because it switches frame buffer and viewport.
void GlScenePass::DrawCamera(const Camera& camera, int width, int height, unsigned target, int shadows,
                             RenderStats& stats) {
  const Transform& t = camera.GetTransform();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  const Vector3 eye = t.Position();
  const Vector3 forward = camera.Forward();
  BuildBatches(camera, eye, forward, stats);
  Upload();

  // The scene's sun, or the default one of a new scene: from above, slightly behind and to the left.
  Sun sun;
  sun.light = light;
  sun.rotation = light ? light->GetTransform().Rotation() : Quaternion::Euler({50, -30, 0});
  sun.direction = (sun.rotation * Vector3::Forward()).Normalized();
  bool anyCaster = false;
  for (size_t i = 0; i < draws.size(); ++i)
    anyCaster = anyCaster || (draws[i].count > 0 && drawList.Batches()[i].key.castShadows);
  // A sun below the horizon lights nothing, so it casts nothing either.
  const int shadowMode = shadows > 0 && anyCaster && sun.direction.y < -0.01f ? shadows : 0;
  Matrix4 lightViewProj;
  if (shadowMode > 0) {
    lightViewProj = DrawShadowMap(camera, aspect, sun, stats);
    // DrawShadowMap leaves its own frame buffer and viewport set, so the target's are put back.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
  }

  // Fog takes the colour of the background, so distant meshes fade into it: the horizon's for the
  // sky, the camera's own for a solid background.
  Color fog = light ? light->horizonColor : Light::kDefaultHorizon;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Only depth is cleared, since the sky covers every pixel of colour.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(camera, aspect, light, stats);
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      fog = c;
      glClearColor(c.r, c.g, c.b, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the picture of the cameras before it and draws over it, whatever their depth was.
    case CameraClearFlags::Depth:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Depth stays too, so this camera's meshes can be hidden by those of earlier cameras.
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4 viewProj = CameraViewProjection(camera, width, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our triangles face out by (b − a) × (c − a); in this left-handed view that winds clockwise.
  glFrontFace(GL_CW);
  program->Use();
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, lightViewProj.m);
  const Color colour = light ? light->color : Light::kDefaultColor;
  const float intensity = light ? light->intensity : Light::kDefaultIntensity;
  const Color sky = light ? light->ambientColor : Light::kDefaultAmbient;
  const Color ground = light ? light->groundAmbientColor : Light::kDefaultGroundAmbient;
  glUniform3f(u.lightDir, sun.direction.x, sun.direction.y, sun.direction.z);
  glUniform3f(u.lightColor, colour.r * intensity, colour.g * intensity, colour.b * intensity);
  glUniform3f(u.skyAmbient, sky.r, sky.g, sky.b);
  glUniform3f(u.groundAmbient, ground.r, ground.g, ground.b);
  glUniform3f(u.eye, eye.x, eye.y, eye.z);
  glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
  glUniform2f(u.fogRange, light ? light->fogStart : Light::kDefaultFogStart,
              light ? light->fogEnd : Light::kDefaultFogEnd);
  glUniform1i(u.shadowMode, shadowMode);
  glUniform1f(u.shadowTexel, 1.0f / kShadowMapSize);
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);
  // The shadow map sits on unit 1, and unit 0 is made active again because DrawBatch binds its
  // texture to the active unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glActiveTexture(GL_TEXTURE0);

  // Opaque batches go first and write depth, so blended surfaces behind them are rejected and
  // those in front mix with a finished picture.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t i = 0; i < draws.size(); ++i)
    if (draws[i].count > 0)
      DrawBatch(drawList.Batches()[i].key, draws[i].buffer, draws[i].offset, draws[i].count, stats);

  glEnable(GL_BLEND);
  // Each run is a stretch of the sorted blended instances with one key, so the key of its first
  // entry speaks for all of them.
  for (const auto& [first, count] : runs) {
    const DrawKey& key = drawList.At(transparent[first].second).key;
    glBlendFunc(BlendFactor(key.srcBlend), BlendFactor(key.dstBlend));
    glDepthMask(key.depthWrite ? GL_TRUE : GL_FALSE);
    DrawBatch(key, instanceBuffer, transparentOffset + first, count, stats);
  }
  // The last run may have switched depth writes off, which would make the next camera's clear of
  // depth do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (afterCamera) afterCamera(camera, viewProj, stats);
}

// Keeps the GPU copy of the opaque batches current. Each batch has its own region in one buffer,
// and normally just its changed range is sent.
void GlScenePass::UploadKept() {
  const auto& batches = drawList.Batches();
  // A different number of batches or one batch too big for its region forces a new layout.
  bool outgrown = regions.size() != batches.size();
  for (size_t i = 0; i < regions.size() && !outgrown; ++i) outgrown = batches[i].instances.size() > regions[i].capacity;
  glBindBuffer(GL_ARRAY_BUFFER, keptBuffer);
  const auto bytes = [](size_t instances) { return static_cast<GLsizeiptr>(instances * sizeof(DrawInstance)); };
  size_t first = 0, count = 0;
  if (outgrown) {
    // Room to grow in every batch, so a level that gains objects does not lay out again each frame.
    regions.resize(batches.size());
    size_t total = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
      regions[i].base = total;
      // A quarter more plus 16: a batch of 100 gets room for 141 and one of 8 gets 26, so their
      // bases are 0 and 141 and the buffer holds 167.
      regions[i].capacity = batches[i].instances.size() + batches[i].instances.size() / 4 + 16;
      total += regions[i].capacity;
    }
    glBufferData(GL_ARRAY_BUFFER, bytes(total), nullptr, GL_DYNAMIC_DRAW);
    for (size_t i = 0; i < batches.size(); ++i) {
      // The changed range is taken and dropped, because the new storage starts without contents
      // and the whole batch is sent anyway.
      drawList.TakeDirty(i, first, count);
      if (!batches[i].instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, bytes(regions[i].base), bytes(batches[i].instances.size()),
                        batches[i].instances.data());
    }
    return;
  }
  for (size_t i = 0; i < batches.size(); ++i)
    if (drawList.TakeDirty(i, first, count))
      glBufferSubData(GL_ARRAY_BUFFER, bytes(regions[i].base + first), bytes(count),
                      batches[i].instances.data() + first);
}

// Sends the instances picked for this camera: first the opaque copies made for its layers, then
// the blended ones in sorted order. DrawCamera finds the second part at transparentOffset.
void GlScenePass::Upload() {
  // The count comes from here and not from the size of visible, which never shrinks and may end in
  // copies left from another camera.
  const size_t streamed = transparentOffset;
  const size_t total = streamed + transparentInstances.size();
  if (total == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t bytes = total * sizeof(DrawInstance);
  // The helper is given no buffer, so the one it works on has to be bound already.
  OrphanStreamBuffer(instanceCapacity, bytes);
  if (streamed > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(streamed * sizeof(DrawInstance)), visible.data());
  if (!transparentInstances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamed * sizeof(DrawInstance)),
                    static_cast<GLsizeiptr>(transparentInstances.size() * sizeof(DrawInstance)),
                    transparentInstances.data());
}

// Renders depth as seen from the sun and returns the matrix from world to the map's clip space. It
// draws the same ranges as the camera, so an object on a layer the camera does not show casts no
// shadow for it either. The caller must restore frame buffer and viewport.
Matrix4 GlScenePass::DrawShadowMap(const Camera& camera, float aspect, const Sun& sun, RenderStats& stats) {
  const Transform& t = camera.GetTransform();
  const Vector3 eye = t.Position();
  const Quaternion rotation = t.Rotation();
  const Vector3 forward = rotation * Vector3::Forward(), right = rotation * Vector3::Right(),
                up = rotation * Vector3::Up();
  // The slice of the view that gets shadows, as a sphere: its size does not
  // change as the camera turns, so the map's texels stay put on the ground.
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  // Shadows end at 60 even for a camera that sees to 1000; one that sees to 30 gets the map for
  // just those 30, and so finer texels.
  const float farPlane = std::clamp(camera.farClipPlane, nearPlane + 1e-3f, kShadowDistance);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
  Vector3 corners[8];
  Vector3 centre{};
  for (int i = 0; i < 8; ++i) {
    // Corners 0 to 3 lie on the near plane and 4 to 7 on the far one; bits 0 and 1 of the number
    // choose the side and the height.
    const float d = i < 4 ? nearPlane : farPlane;
    const float halfH = camera.orthographic ? camera.orthographicSize : tanHalf * d;
    const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f;
    corners[i] = eye + forward * d + right * (sx * halfH * aspect) + up * (sy * halfH);
    centre = centre + corners[i] * 0.125f;
  }
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
  // Rounded up, so tiny differences in the sum of corners do not change the texel size from frame
  // to frame.
  radius = std::ceil(radius);
  // In the sun's space, its centre moved in whole texels.
  const Vector3 local = sun.rotation.Inverse() * centre;
  const float texel = 2 * radius / kShadowMapSize;
  // With a radius of 64 a texel is 128 / 2048 = 0.0625 wide; a centre at 10.05 is 160.8 texels
  // along and snaps to 160, which is 10.0. Without this, shadow edges would shimmer as the camera
  // moves.
  const float cx = std::floor(local.x / texel) * texel, cy = std::floor(local.y / texel) * texel;
  // The near side reaches 60 further towards the sun, so casters outside the view still throw
  // shadows into it. A centre at depth 0 with radius 64 gives -124 to 64.
  const float zNear = local.z - radius - kCasterReach, zFar = local.z + radius;
  // An orthographic box: x and y within one radius of the snapped centre map to -1 to 1, as does
  // depth from zNear to zFar.
  Matrix4 projection;
  projection.m[0] = 1 / radius;
  projection.m[5] = 1 / radius;
  projection.m[10] = 2 / (zFar - zNear);
  projection.m[12] = -cx / radius;
  projection.m[13] = -cy / radius;
  projection.m[14] = -(zFar + zNear) / (zFar - zNear);
  // Only the sun's rotation is undone here, as the shift to the centre is already part of the
  // projection.
  const Matrix4 lightViewProj = projection * Matrix4::InverseRigid({0, 0, 0}, sun.rotation);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Back faces into the map: the lit faces then never shadow themselves.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  // Pushes the stored depth slightly away from the sun, more on slanted faces, so rounding does
  // not cause false shadows.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 2.0f);
  depthProgram->Use();
  glUniformMatrix4fv(uDepthViewProj, 1, GL_FALSE, lightViewProj.m);
  // The meshes count once a frame, as the camera shows them.
  const int meshesDrawn = stats.meshesDrawn;
  for (size_t i = 0; i < draws.size(); ++i) {
    const DrawKey& key = drawList.Batches()[i].key;
    if (draws[i].count > 0 && key.castShadows) DrawBatch(key, draws[i].buffer, draws[i].offset, draws[i].count, stats);
  }
  // The draw calls stay counted, as they were really made.
  stats.meshesDrawn = meshesDrawn;
  // Both settings would otherwise carry over into the colour draws.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  return lightViewProj;
}

// Fills the screen with the sky, before any mesh. It leaves the depth test and culling off, and
// DrawCamera switches them on again afterwards.
void GlScenePass::DrawSky(const Camera& camera, float aspect, const Light* sceneLight, RenderStats& stats) {
  const Quaternion rotation = camera.GetTransform().Rotation();
  // Half the view's height at distance 1: a 60 degree view gives 0.577, and right is that times
  // the aspect. An orthographic camera looks one way everywhere, so a tiny value makes nearly the
  // whole screen one direction.
  const float tanHalf = camera.orthographic ? 1e-3f : std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
  const Vector3 forward = rotation * Vector3::Forward();
  const Vector3 right = rotation * Vector3::Right() * (tanHalf * aspect);
  const Vector3 up = rotation * Vector3::Up() * tanHalf;
  const Color horizon = sceneLight ? sceneLight->horizonColor : Light::kDefaultHorizon;
  const Color zenith = sceneLight ? sceneLight->zenithColor : Light::kDefaultZenith;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyProgram->Use();
  glUniform3f(uSky.forward, forward.x, forward.y, forward.z);
  glUniform3f(uSky.right, right.x, right.y, right.z);
  glUniform3f(uSky.up, up.x, up.y, up.z);
  glUniform3f(uSky.horizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(uSky.zenith, zenith.r, zenith.g, zenith.b);
  glUniform3f(uSky.below, horizon.r * 0.8f, horizon.g * 0.85f, horizon.b * 0.8f);
  // No vertex buffer is attached; the vertex array is bound because a core context does not draw
  // without one.
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  stats.drawCalls += 1;
}

// Chooses what this camera draws. It fills draws with one range per opaque batch, in the same
// order as the list's batches, and sorts the blended instances into runs of equal keys.
void GlScenePass::BuildBatches(const Camera& camera, Vector3 eye, Vector3 forward, RenderStats& stats) {
  const auto start = std::chrono::steady_clock::now();
  cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
  // A camera that sees every layer draws the kept batches as they are; another one its layers' copies.
  everyLayer = cullingMask == 0xffffffffu;
  const auto& batches = drawList.Batches();
  draws.resize(batches.size());
  size_t streamed = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    if (everyLayer) {
      draws[i] = {keptBuffer, regions[i].base, batches[i].instances.size()};
      continue;
    }
    // The copies of all batches follow one another. If 2 instances of the first batch and 1 of the
    // second are on visible layers, their offsets are 0 and 2, and the blended ones start at 3.
    draws[i] = {instanceBuffer, streamed, 0};
    for (size_t k = 0; k < batches[i].instances.size(); ++k)
      if (batches[i].layerBits[k] & cullingMask) {
        // Old elements are overwritten before the vector grows, so after a few frames this needs
        // no more memory.
        if (streamed < visible.size())
          visible[streamed] = batches[i].instances[k];
        else
          visible.push_back(batches[i].instances[k]);
        ++streamed;
        ++draws[i].count;
      }
  }
  transparentOffset = streamed;
  // Back to front along the view, so what is behind shows through; ties in walk order.
  transparent.clear();
  for (std::uint32_t i = 0; i < blended.size(); ++i) {
    const SceneDrawList::Entry& e = drawList.At(blended[i]);
    // The layer is cut to 0 to 31, as shifting a 32-bit value further is undefined.
    if (!(cullingMask & (1u << (e.layer & 31)))) continue;
    const float depth = Vector3::Dot(e.position - eye, forward);
    // A pose that is not a number sorts first rather than breaking the order.
    transparent.emplace_back(std::isnan(depth) ? std::numeric_limits<float>::infinity() : depth, i);
  }
  // Ties by walk order; std::sort, as std::stable_sort would take a buffer from the heap each frame.
  std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  // Until here the second value was the place in walk order, needed for ties; from now on it is
  // the slot in the draw list.
  for (auto& [depth, index] : transparent) index = blended[index];
  transparentInstances.clear();
  runs.clear();
  for (size_t i = 0; i < transparent.size(); ++i) {
    const SceneDrawList::Entry& e = drawList.At(transparent[i].second);
    transparentInstances.push_back(e.own);
    // Only neighbours are joined, since the depth order must hold: keys A, A, B, A give the runs
    // (0, 2), (2, 1) and (3, 1).
    if (runs.empty() || !(drawList.At(transparent[runs.back().first].second).key == e.key)) runs.emplace_back(i, 0);
    ++runs.back().second;
  }
  stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws count instances of one mesh, starting at the given instance of the buffer. Blending, depth
// and program are the caller's to set, as the shadow map and the colour draws both come through
// here.
void GlScenePass::DrawBatch(const DrawKey& key, unsigned buffer, size_t offset, size_t count, RenderStats& stats) {
  const Mesh& mesh = meshes[key.mesh];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  // OpenGL 3.3 and WebGL 2 have no first-instance argument, so the start is put into the attribute
  // pointers as bytes. The pointers also capture the buffer bound at this moment. The matrix takes
  // attributes 3 to 6, one per column.
  const size_t base = offset * sizeof(DrawInstance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, uvTransform)));
  glBindTexture(GL_TEXTURE_2D, key.texture);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  stats.drawCalls += 1;
  // Counts instances, not calls: one call for 50 crates adds 50.
  stats.meshesDrawn += static_cast<int>(count);
}

}  // namespace Engine
