#pragma once
#include <string>

namespace Engine {

// A linked GLSL program; compile and link failures throw with the driver's log.
// Sources carry no #version line: the build's GLSL header (gl_api.h) goes first.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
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
