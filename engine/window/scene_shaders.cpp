/*
 * GLSL text for three draws. The depth pair renders the meshes as the sun sees them, so its map
 * must be filled before the mesh pair samples it with shadows on. The sky pair works without
 * vertex attributes.
 */
#include "engine/window/scene_shaders.h"

namespace Engine::SceneShaders {

// The normal is divided by each axis's squared scale before the matrix multiplies it: with a scale
// of 2 along x, a normal's x of 1 becomes 1/4, then 1/2, the inverse scale. This holds while the
// matrix's axes stay perpendicular. Opacity comes from iColor.a alone, since aColor.a is spent as
// the tint weight.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
// A model's vertex colour; its alpha is how much the material's colour tints it.
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec4 vLightClip;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  // The inverse transpose of rotation times scale: divide by the squared scale.
  mat3 m = mat3(model);
  vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(squared, vec3(1e-8)));
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = vec4(mix(aColor.rgb, aColor.rgb * iColor.rgb, aColor.a), iColor.a);
  vWorld = world.xyz;
  vLightClip = uLightViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec4 vLightClip;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
// 0: no shadows, 1: one filtered tap, 2: 3x3 taps (soft edges).
uniform int uShadowMode;
uniform float uShadowTexel;
out vec4 fragColor;

float Sunlit(vec3 n) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Surfaces turned away from the sun need more bias before they stop shadowing themselves.
  float slope = 1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0);
  p.z -= uShadowTexel * (0.6 + 2.0 * slope);
  if (uShadowMode == 1) return texture(uShadowMap, p);
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
  return lit / 9.0;
}

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec4 c = texture(uTexture, vUv) * vColor;
  float sun = diffuse > 0.0 ? diffuse * Sunlit(n) : 0.0;
  vec3 lit = c.rgb * (ambient + uLightColor * sun);
  float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), c.a);
}
)";

// Position and model matrix keep the mesh shader's attribute locations and arithmetic; a
// difference would shift shadows off their casters.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). Depth 0 is not the far
// plane, so draw order or depth state must keep the sky behind the meshes.
const char* const kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half width of the view at distance 1
uniform vec3 uUp;     // scaled by the half height
out vec3 vDirection;
void main() {
  // Three corners that cover the screen, from the vertex number alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Both blends start from uHorizon at up = 0, so no seam shows there. At up = 0.275 the sky is
// halfway to uZenith.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uBelow;
out vec4 fragColor;
void main() {
  float up = normalize(vDirection).y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up)) : mix(uHorizon, uBelow, smoothstep(0.0, 0.25, -up));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace Engine::SceneShaders
