#pragma once

namespace Engine {

// The particle pass's GLSL, without a version line, so the one text serves
// GLSL 3.30 and GLSL ES 3.00 (see GlslPrelude).
namespace ParticleShaders {

// A quad per instance, turned to face the camera and spun about the view axis.
extern const char* const kVertex;
// A soft round blob, or a flat chip with a slight sheen; premultiplied by nothing, alpha-blended.
extern const char* const kFragment;

}  // namespace ParticleShaders
}  // namespace Engine
