/*
 * Draws a flat list of posed primitives with instancing and times the processor work of preparing
 * them. The constructor builds one program and six meshes, each with its own vertex array, all fed
 * by one shared instance buffer. Draw sorts the objects into opaque lists by mesh and one faded
 * list by depth, stops its clock, then passes each batch to Submit, which refills the shared
 * buffer and issues one draw call. The lists are members, so their storage is reused from frame to
 * frame.
 */
#include "bench/window/raw_instanced_scene.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/window/matrix4.h"
#include "engine/window/primitive_mesh.h"

namespace Bench {
namespace {

// Locations must agree with the attribute numbers set below: 0 and 1 advance per vertex, 3 to 6
// are the model matrix's columns and 7 the colour, per instance.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
  vNormal = mat3(model) * aNormal;
  vColor = iColor;
}
)";

// A surface turned away from the light keeps 0.45 of its colour; one facing it gets about 0.45 +
// 0.6 = 1.05.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), vec3(0.4, 0.8, 0.45)), 0.0);
  fragColor = vec4(vColor.rgb * (0.45 + 0.6 * diffuse), vColor.a);
}
)";

unsigned Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) throw std::runtime_error("the baseline's shader does not compile");
  return shader;
}

}  // namespace

// Object::mesh must be 0 to 5, as it indexes both opaque and meshes unchecked.
RawInstancedScene::RawInstancedScene(std::vector<Object> o) : objects(std::move(o)), opaque(6) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  uViewProj = glGetUniformLocation(program, "uViewProj");
  glGenBuffers(1, &instanceBuffer);
  for (int i = 0; i < 6; ++i) {
    const Engine::MeshData data = Engine::BuildPrimitive(static_cast<Engine::PrimitiveType>(i));
    Mesh& mesh = meshes[i];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Engine::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ebo);
    // The vertex array remembers this binding, so it must be bound first; Submit then needs only
    // the vertex array to find the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(Engine::MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Engine::MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Engine::MeshVertex, nx)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Divisor 1 steps these once per instance. Their pointers are left to Submit, which sets them
    // before each draw.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
}

RawInstancedScene::~RawInstancedScene() {
  for (Mesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteProgram(program);
}

double RawInstancedScene::Draw(int width, int height, Engine::Vector3 eye, Engine::Quaternion view, float fieldOfView) {
  const auto start = std::chrono::steady_clock::now();
  for (auto& list : opaque) list.clear();
  fadedOrder.clear();
  const Engine::Vector3 forward = view * Engine::Vector3::Forward();
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const Object& o = objects[i];
    if (o.faded) {
      // Depth is measured along the view direction, not as straight distance: an object 10 units
      // ahead gets 10 however far sideways it lies.
      fadedOrder.emplace_back(Engine::Vector3::Dot(o.position - eye, forward), i);
      continue;
    }
    Instance& instance = opaque[static_cast<size_t>(o.mesh)].emplace_back();
    std::memcpy(instance.model, Engine::Matrix4::TRS(o.position, o.rotation, o.scale).m, sizeof instance.model);
    std::memcpy(instance.color, &o.color, sizeof instance.color);
  }
  // Farthest first, because blending needs whatever lies behind to be drawn already.
  std::sort(fadedOrder.begin(), fadedOrder.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Filled in sorted order, so run[i] belongs to fadedOrder[i] and a stretch of equal meshes can
  // be submitted as a slice.
  run.clear();
  for (const auto& [depth, index] : fadedOrder) {
    const Object& o = objects[index];
    Instance& instance = run.emplace_back();
    std::memcpy(instance.model, Engine::Matrix4::TRS(o.position, o.rotation, o.scale).m, sizeof instance.model);
    std::memcpy(instance.color, &o.color, sizeof instance.color);
  }
  // The clock stops before the first GL call, which keeps the driver's work out of the result.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  drawCalls = 0;
  glViewport(0, 0, width, height);
  glClearColor(0.5f, 0.7f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glUseProgram(program);
  // A height of 0 would otherwise divide by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  const Engine::Matrix4 viewProj =
      Engine::Matrix4::Perspective(fieldOfView, aspect, 0.3f, 1000) * Engine::Matrix4::InverseRigid(eye, view);
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.m);
  for (int mesh = 0; mesh < 6; ++mesh)
    if (!opaque[static_cast<size_t>(mesh)].empty())
      Submit(mesh, opaque[static_cast<size_t>(mesh)].data(), opaque[static_cast<size_t>(mesh)].size());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Faded objects are still tested against opaque depth but write none, so they don't hide one
  // another.
  glDepthMask(GL_FALSE);
  // The faded ones in runs of one mesh, back to front.
  for (size_t i = 0; i < fadedOrder.size();) {
    // Only neighbours are merged, to keep the depth order: sorted meshes 2, 2, 0, 2 make three
    // draw calls, not two.
    const int mesh = objects[fadedOrder[i].second].mesh;
    const size_t first = i;
    while (i < fadedOrder.size() && objects[fadedOrder[i].second].mesh == mesh) ++i;
    Submit(mesh, run.data() + first, i - first);
  }
  // Must be on again before the next frame, since glClear leaves depth untouched while the mask is
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return seconds;
}

void RawInstancedScene::Submit(int mesh, const Instance* instances, size_t count) {
  glBindVertexArray(meshes[mesh].vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t bytes = count * sizeof(Instance);
  capacity = std::max(capacity, bytes);
  // Fresh storage on each call lets the driver keep the old data for draws still reading it
  // instead of waiting. The size never shrinks, so a small batch reuses the largest size seen.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // A mat4 attribute takes four vec4 slots; column 2, for instance, starts 8 floats into model.
  // Each pointer captures the buffer bound at this moment.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, meshes[mesh].indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++drawCalls;
}

}  // namespace Bench
