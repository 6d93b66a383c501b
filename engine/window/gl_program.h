#pragma once
#include <string>

namespace Engine {

// The first lines of every shader, chosen once the context is current: GLSL
// 3.30 on a desktop context, GLSL ES 3.00 (with default precisions) on an ES
// or WebGL 2 context. Shader texts leave the version line out.
const char* GlslPrelude();
// The prelude of either dialect, whatever the context: desktop GLSL 3.30, or GLSL ES 3.00.
const char* GlslPreludeFor(bool desktopGl);

// A linked GLSL program; compile and link failures throw with the driver's log.
// The sources are bodies without a version line (see GlslPrelude).
class GlProgram {
 public:
  GlProgram(const char* vertexBody, const char* fragmentBody);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Uniform(const char* name) const;
  unsigned Id() const { return program; }

 private:
  unsigned program = 0;
};

}  // namespace Engine
