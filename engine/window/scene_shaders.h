#pragma once

namespace Engine {

// The scene pass's GLSL, written without a version line so one text serves
// GLSL 3.30 on the desktop and GLSL ES 3.00 in a browser (GlProgram puts the
// line in front). They use nothing ES 3.00 lacks: explicit precision, one
// colour output, attribute locations in the vertex stage only.
namespace SceneShaders {

// Lit, textured, instanced meshes: directional sun with a filtered shadow
// map, hemisphere ambient (sky above, ground below), distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The same meshes into the sun's depth map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// A full-screen triangle behind everything: the sky's gradient from the
// horizon to the zenith along each pixel's view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace SceneShaders
}  // namespace Engine
