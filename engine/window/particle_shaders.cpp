/*
 * The vertex stage spreads each instance into a quad along the two camera axes and hands the
 * corner on unrotated, so the fragment stage can shape the particle in the quad's own space. Both
 * stages pick the chip when the look value exceeds 0.5, so the two tests must stay alike.
 */
#include "engine/window/particle_shaders.h"

namespace Engine::ParticleShaders {

const char* const kVertex = R"(
layout(location = 0) in vec4 iCenterSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec2 iRotationLook;
// The quad's corner, per vertex: (-1,-1), (1,-1), (-1,1), (1,1) as a triangle strip.
layout(location = 3) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
flat out float vLook;
void main() {
  vec2 corner = aCorner;
  float c = cos(iRotationLook.x), s = sin(iRotationLook.x);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  // A chip is a little longer than it is wide, so its spin reads.
  if (iRotationLook.y > 0.5) turned *= vec2(1.0, 0.6);
  vec3 world = iCenterSize.xyz + (uRight * turned.x + uUp * turned.y) * (0.5 * iCenterSize.w);
  gl_Position = uViewProj * vec4(world, 1.0);
  vCorner = corner;
  vColor = iColor;
  vLook = iRotationLook.y;
}
)";

// The blob keeps full alpha out to 0.55 of its radius, and the quad's corners, at distance 1.41,
// are discarded. A chip's brightness runs from 0.85 at corner y -1 to 1.10 at +1.
const char* const kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
flat in float vLook;
out vec4 fragColor;
void main() {
  if (vLook > 0.5) {
    // Confetti: flat colour, lighter towards one edge as if it caught the light.
    fragColor = vec4(vColor.rgb * (0.85 + 0.25 * (vCorner.y * 0.5 + 0.5)), vColor.a);
    return;
  }
  float d = length(vCorner);
  if (d >= 1.0) discard;
  // A solid core that softens to nothing at the rim, lighter in the middle.
  float edge = 1.0 - smoothstep(0.55, 1.0, d);
  vec3 rgb = mix(vColor.rgb, vec3(1.0), 0.25 * (1.0 - smoothstep(0.0, 0.5, d)));
  fragColor = vec4(rgb, vColor.a * edge);
}
)";

}  // namespace Engine::ParticleShaders
