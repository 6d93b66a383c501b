#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/window/matrix4.h"

namespace Engine {

class Camera;
class GlProgram;

// Draws the world's live particles for one camera, after its opaque and
// transparent meshes (or, for effects that ask, after the interface): camera-facing quads, alpha-blended, tested
// against the scene's depth without writing it, in one instanced draw per camera. The particles of all systems the
// camera sees share one instance buffer that keeps its storage between frames.
class GlParticlePass {
 public:
  GlParticlePass();
  ~GlParticlePass();
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;

  // Into the frame buffer already bound for the camera. Adds to the stats.
  // overInterface: only the systems drawn over the interface, ignoring depth;
  // otherwise only the others.
  void Draw(World& world, const Camera& camera, const Matrix4& viewProjection, RenderStats& stats,
            bool overInterface = false);
  // The effects drawn over the interface, as the main camera sees them; looks
  // for that camera only while such an effect has particles.
  void DrawOverInterface(World& world, int width, int height, RenderStats& stats);

 private:
  struct Instance {
    float center[3];
    float size;
    float color[4];
    float rotation;
    float look;
  };

  std::unique_ptr<GlProgram> program;
  int uViewProj = -1, uRight = -1, uUp = -1;
  // The quad's corners come from a vertex buffer rather than the vertex number:
  // WebGL 2 refuses an instanced draw in which every attribute is per instance.
  unsigned vao = 0, cornerBuffer = 0, instanceBuffer = 0;
  size_t bufferCapacity = 0;
  std::vector<Instance> instances;
};

}  // namespace Engine
