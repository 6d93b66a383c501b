/*
 * Draws the live particles a camera can see as camera-facing quads, with one instanced call for
 * all systems together. Each draw gathers the particles into a reused list, sorts it by depth,
 * uploads it and blends it over the picture. A system belongs either to the scene or to the layer
 * over the interface, and each pass picks its own kind. The pass sets the OpenGL state it needs
 * and afterwards leaves depth writing on, with blending and depth testing off.
 */
#include "engine/window/gl_particle_pass.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "engine/anim/particle_registry.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/window/camera_view.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_stream_buffer.h"
#include "engine/window/particle_shaders.h"

namespace Engine {

GlParticlePass::GlParticlePass() {
  program = std::make_unique<GlProgram>(ParticleShaders::kVertex, ParticleShaders::kFragment);
  uViewProj = program->Uniform("uViewProj");
  uRight = program->Uniform("uRight");
  uUp = program->Uniform("uUp");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &cornerBuffer);
  glGenBuffers(1, &instanceBuffer);
  glBindVertexArray(vao);
  // The corners are in triangle strip order: the first three make one triangle, the last three the
  // other. This attribute has no divisor, so it advances per corner while the others advance per
  // particle.
  static constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must be
  // bound before the attributes below are set.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const auto attribute = [stride](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(index, 1);
  };
  // Four floats from center take in the size behind it, and two from rotation take in the look.
  // The order of Instance's fields is therefore part of the vertex layout and must change together
  // with these lines and the shader.
  attribute(0, 4, offsetof(Instance, center));
  attribute(1, 4, offsetof(Instance, color));
  attribute(2, 2, offsetof(Instance, rotation));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlParticlePass::~GlParticlePass() {
  // The OpenGL context must still be current here.
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteBuffers(1, &cornerBuffer);
  glDeleteVertexArrays(1, &vao);
}

void GlParticlePass::Draw(World& world, const Camera& camera, const Matrix4& viewProjection, RenderStats& stats,
                          bool overInterface) {
  const auto start = std::chrono::steady_clock::now();
  const auto mask = static_cast<std::uint32_t>(camera.cullingMask);
  instances.clear();
  for (const ParticleSystem* system : world.System<ParticleRegistry>().Systems()) {
    // The layer picks one bit of the camera's mask: layer 5 tests 1 << 5 = 32. The & 31 keeps the
    // shift within the 32 bits.
    if (system->LiveCount() == 0 || system->drawOverInterface != overInterface ||
        !(mask & (1u << (system->GetGameObject().Layer() & 31))))
      continue;
    const float look = system->look == ParticleLook::Chip ? 1.0f : 0.0f;
    for (const Particle& p : system->Particles()) {
      if (p.size <= 0 || p.color.a <= 0) continue;
      instances.push_back({{p.position.x, p.position.y, p.position.z},
                           p.size,
                           {p.color.r, p.color.g, p.color.b, p.color.a},
                           p.rotation,
                           look});
    }
  }
  // Back to front along the view: nearer particles cover farther ones, also where depth is not tested.
  const Vector3 eye = camera.GetTransform().Position(), forward = camera.Forward();
  const auto depth = [&](const Instance& i) {
    // The distance along the view direction, not from the eye: with the eye at the origin looking
    // along +z, z = 5 gives 5 and is drawn before z = 2.
    return (i.center[0] - eye.x) * forward.x + (i.center[1] - eye.y) * forward.y + (i.center[2] - eye.z) * forward.z;
  };
  std::sort(instances.begin(), instances.end(),
            [&](const Instance& a, const Instance& b) { return depth(a) > depth(b); });
  // Added before the early return, so gathering counts even when nothing is drawn.
  stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (instances.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t bytes = instances.size() * sizeof(Instance);
  OrphanStreamBuffer(bufferCapacity, bytes);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  const Quaternion rotation = camera.GetTransform().Rotation();
  // The camera's own axes in world space, shared by all quads of the call, which is what makes
  // them face the view.
  const Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up();
  if (overInterface) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  // Particles are tested against depth but do not write it, or a quad's transparent parts would
  // hide what is drawn behind them later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program->Use();
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProjection.m);
  glUniform3f(uRight, right.x, right.y, right.z);
  glUniform3f(uUp, up.x, up.y, up.z);
  glBindVertexArray(vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  // Must be on again: glClear obeys the mask too, so the next clear of the depth buffer would
  // otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  stats.drawCalls += 1;
}

void GlParticlePass::DrawOverInterface(World& world, int width, int height, RenderStats& stats) {
  bool any = false;
  for (const ParticleSystem* system : world.System<ParticleRegistry>().Systems())
    any = any || (system->drawOverInterface && system->LiveCount() > 0);
  // Usually spares the camera matrix and the gathering. Without a main camera nothing is drawn
  // either.
  if (!any) return;
  if (const Camera* main = Camera::Main()) Draw(world, *main, CameraViewProjection(*main, width, height), stats, true);
}

}  // namespace Engine
