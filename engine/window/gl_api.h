#pragma once
// The OpenGL entry points the renderer uses, from wherever this build gets
// them: libepoxy on the desktop (OpenGL 3.3 core), the browser's WebGL 2
// (OpenGL ES 3.0) in the web build. The passes use only what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

// Put before every shader: the shaders are written once, in the language both
// GLSL 3.30 and GLSL ES 3.00 accept.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace Engine
