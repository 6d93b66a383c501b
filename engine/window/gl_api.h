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

// Whether the context speaks desktop OpenGL (GLSL 3.30) rather than OpenGL ES
// 3.0, which is what WebGL 2 is (GLSL ES 3.00).
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace Engine
