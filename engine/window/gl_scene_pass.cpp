#include "engine/window/gl_scene_pass.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <typeinfo>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_texture_cache.h"

namespace Engine {
namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
  // The inverse transpose of rotation times scale: divide by the squared scale.
  mat3 m = mat3(model);
  vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(squared, vec3(1e-8)));
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = iColor;
}
)";

const char* kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 c = texture(uTexture, vUv) * vColor;
  fragColor = vec4(c.rgb * (uAmbient + uLightColor * diffuse), c.a);
}
)";

// The engine's blend factor numbers (as materials store them in "_SrcBlend").
GLenum BlendFactor(int value) {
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
  return value >= 0 && value <= 10 ? kFactors[value] : GL_ONE;
}

float FloatOr(const Material& m, const char* name, float fallback) {
  auto it = m.floats.find(name);
  return it == m.floats.end() ? fallback : it->second;
}

// Blended when the material says so: the alpha-blend keywords or a queue past opaque.
bool IsTransparent(const Material& m) {
  return m.IsKeywordEnabled("_ALPHABLEND_ON") || m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ||
         FloatOr(m, "_RenderQueue", 2000) >= 2500;
}

}  // namespace

GlScenePass::GlScenePass(GlTextureCache& t) : textures(t) {
  program = std::make_unique<GlProgram>(kVertexShader, kFragmentShader);
  uViewProj = program->Uniform("uViewProj");
  uLightDir = program->Uniform("uLightDir");
  uLightColor = program->Uniform("uLightColor");
  uAmbient = program->Uniform("uAmbient");
  uTexture = program->Uniform("uTexture");
  glGenBuffers(1, &instanceBuffer);
  for (int i = 0; i < 6; ++i) {
    const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
    Mesh& mesh = meshes[i];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
  for (Mesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
  glDeleteBuffers(1, &instanceBuffer);
}

void GlScenePass::AddItem(const Material& material, int mesh, int layer, const Matrix4& world) {
  const bool blended = IsTransparent(material);
  BatchKey key;
  key.mesh = mesh;
  key.texture = textures.ForResource(material.mainTexture);
  key.srcBlend = blended ? static_cast<int>(FloatOr(material, "_SrcBlend", 5)) : 0;
  key.dstBlend = blended ? static_cast<int>(FloatOr(material, "_DstBlend", 10)) : 0;
  key.depthWrite = !blended || FloatOr(material, "_ZWrite", 0) != 0;
  Instance instance;
  std::memcpy(instance.model, world.m, sizeof world.m);
  const Color& c = material.color;
  instance.color[0] = c.r;
  instance.color[1] = c.g;
  instance.color[2] = c.b;
  instance.color[3] = c.a;
  instance.uvTransform[0] = material.mainTextureScale.x;
  instance.uvTransform[1] = material.mainTextureScale.y;
  instance.uvTransform[2] = material.mainTextureOffset.x;
  instance.uvTransform[3] = material.mainTextureOffset.y;
  if (blended) {
    items.push_back({key, layer, 0, instance, {world.m[12], world.m[13], world.m[14]}});
    return;
  }
  // Objects of a kind mostly come one after another; remember the batch found last.
  if (!lastBatch || !(lastBatch->key == key)) lastBatch = &BatchFor(key);
  lastBatch->all.push_back(instance);
  lastBatch->layerBits.push_back(1u << (layer & 31));
}

void GlScenePass::Collect(GameObject& object, const Matrix4& parent) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  const Transform& t = object.GetTransform();
  const Matrix4 world = parent * Matrix4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  // Exact type checks: this walk visits every component of a level each frame,
  // and a type comparison costs far less than a cast through the hierarchy
  // (nothing derives from these).
  static const std::type_info& meshRendererType = typeid(MeshRenderer);
  static const std::type_info& rectType = typeid(RectTransform);
  static const std::type_info& cameraType = typeid(Camera);
  static const std::type_info& lightType = typeid(Light);
  const MeshRenderer* renderers[4];
  int rendererCount = 0;
  bool isUi = false;
  const auto& components = object.Components();
  // The transform always comes first.
  for (size_t i = 1; i < components.size(); ++i) {
    Component* component = components[i].get();
    const std::type_info& type = typeid(*component);
    if (type == meshRendererType) {
      if (rendererCount < 4) renderers[rendererCount++] = static_cast<const MeshRenderer*>(component);
    } else if (type == rectType) {
      isUi = true;
    } else if (type == cameraType && component->IsEnabled() && !component->IsDestroyed()) {
      cameras.push_back(static_cast<Camera*>(component));
    } else if (type == lightType && !light && component->IsEnabled() && !component->IsDestroyed()) {
      light = static_cast<const Light*>(component);
    }
  }
  // UI elements are the UI pass's.
  if (!isUi)
    for (int i = 0; i < rendererCount; ++i) {
      const MeshRenderer* renderer = renderers[i];
      if (!renderer->IsEnabled() || renderer->IsDestroyed()) continue;
      PrimitiveType type;
      if (!PrimitiveNamed(renderer->mesh, type)) continue;
      AddItem(renderer->ActiveMaterial(), static_cast<int>(type), object.layer, world);
    }
  for (const auto& child : object.Children()) Collect(*child, world);
}

GlScenePass::Batch& GlScenePass::BatchFor(const BatchKey& key) {
  for (Batch& b : batches)
    if (b.key == key) return b;
  batches.push_back({key, {}, {}, {}});
  lastBatch = nullptr;  // the vector may have moved
  return batches.back();
}

void GlScenePass::Draw(World& world, int width, int height, RenderStats& stats) {
  const auto start = std::chrono::steady_clock::now();
  items.clear();
  for (Batch& b : batches) {
    b.all.clear();
    b.layerBits.clear();
  }
  lastBatch = nullptr;
  cameras.clear();
  light = nullptr;
  world.ForEachRoot([&](GameObject* root) {
    Collect(*root, Matrix4::Identity());
    return false;
  });
  stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our triangles face out by (b − a) × (c − a); in this left-handed view that winds clockwise.
  glFrontFace(GL_CW);
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) DrawCamera(*camera, width, height, stats);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlScenePass::DrawCamera(const Camera& camera, int width, int height, RenderStats& stats) {
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Transform& t = camera.GetTransform();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
  const Matrix4 projection = camera.orthographic
                                 ? Matrix4::Orthographic(camera.orthographicSize, aspect, nearPlane, farPlane)
                                 : Matrix4::Perspective(camera.fieldOfView, aspect, nearPlane, farPlane);
  const Matrix4 viewProj = projection * Matrix4::InverseRigid(t.Position(), t.Rotation());
  const Vector3 eye = t.Position();
  const Vector3 forward = camera.Forward();

  program->Use();
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.m);
  // The scene's sun, or the default one of a new scene: from above, slightly behind and to the left.
  const Vector3 direction =
      ((light ? light->GetTransform().Rotation() : Quaternion::Euler({50, -30, 0})) * Vector3::Forward()).Normalized();
  const Color colour = light ? light->color : Light::kDefaultColor;
  const float intensity = light ? light->intensity : Light::kDefaultIntensity;
  const Color ambient = light ? light->ambientColor : Light::kDefaultAmbient;
  glUniform3f(uLightDir, direction.x, direction.y, direction.z);
  glUniform3f(uLightColor, colour.r * intensity, colour.g * intensity, colour.b * intensity);
  glUniform3f(uAmbient, ambient.r, ambient.g, ambient.b);
  glUniform1i(uTexture, 0);
  glActiveTexture(GL_TEXTURE0);

  BuildBatches(camera, eye, forward, stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const bool everyLayer = static_cast<std::uint32_t>(camera.cullingMask) == 0xffffffffu;
  for (const Batch& b : batches) {
    const std::vector<Instance>& drawn = everyLayer ? b.all : b.visible;
    if (!drawn.empty()) DrawBatch(b.key, drawn.data(), drawn.size(), stats);
  }

  glEnable(GL_BLEND);
  for (size_t i = 0; i < transparent.size();) {
    const BatchKey key = transparent[i]->key;
    run.clear();
    for (; i < transparent.size() && transparent[i]->key == key; ++i) run.push_back(transparent[i]->instance);
    glBlendFunc(BlendFactor(key.srcBlend), BlendFactor(key.dstBlend));
    glDepthMask(key.depthWrite ? GL_TRUE : GL_FALSE);
    DrawBatch(key, run.data(), run.size(), stats);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlScenePass::BuildBatches(const Camera& camera, Vector3 eye, Vector3 forward, RenderStats& stats) {
  const auto start = std::chrono::steady_clock::now();
  const auto mask = static_cast<std::uint32_t>(camera.cullingMask);
  // A camera that sees every layer draws the batches as collected.
  if (mask != 0xffffffffu)
    for (Batch& b : batches) {
      b.visible.clear();
      for (size_t i = 0; i < b.all.size(); ++i)
        if (b.layerBits[i] & mask) b.visible.push_back(b.all[i]);
    }
  transparent.clear();
  for (Item& item : items)
    if (mask & (1u << (item.layer & 31))) transparent.push_back(&item);
  // Back to front along the view, so what is behind shows through.
  for (Item* item : transparent) item->depthKey = Vector3::Dot(item->position - eye, forward);
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Item* a, const Item* b) { return a->depthKey > b->depthKey; });
  stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void GlScenePass::DrawBatch(const BatchKey& key, const Instance* instances, size_t count, RenderStats& stats) {
  const Mesh& mesh = meshes[key.mesh];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t bytes = count * sizeof(Instance);
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, uvTransform)));
  glBindTexture(GL_TEXTURE_2D, key.texture);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  stats.drawCalls += 1;
  stats.meshesDrawn += static_cast<int>(count);
}

}  // namespace Engine
