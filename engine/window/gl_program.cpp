/*
 * Turns a vertex and a fragment shader body into one linked GL program. Each body is compiled
 * behind the prelude for the current context, then both are attached, linked and released. Check
 * turns a failed step into an exception, so a GlProgram that finished construction holds a linked
 * program.
 */
#include "engine/window/gl_program.h"

#include <stdexcept>

#include "engine/window/gl_api.h"

namespace Engine {
namespace {

// Throws with the driver's log when a compile or link step failed, deleting the object.
template <class GetStatus, class GetLog, class Delete>
void Check(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove, const char* what) {
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return;
  char log[2048] = {};
  getLog(id, sizeof log, nullptr, log);
  // Deleted only after the log is read, since the log goes with the object; text past 2047
  // characters is cut.
  remove(id);
  throw std::runtime_error(std::string(what) + log);
}

GLuint Compile(GLenum kind, const char* body) {
  const GLuint shader = glCreateShader(kind);
  // GL joins the two strings, so the version line comes first without copying the body.
  const char* parts[] = {GlslPrelude(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  Check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile: ");
  return shader;
}

}  // namespace

const char* GlslPreludeFor(bool desktopGl) {
  return desktopGl ? "#version 330 core\n"
                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision highp sampler2DShadow;\n";
}

const char* GlslPrelude() {
  static const char* const prelude = GlslPreludeFor(IsDesktopGl());
  return prelude;
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // No destructor runs for a constructor that throws, so the vertex shader is freed by hand.
    glDeleteShader(vs);
    throw;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; they go when the program does, also when Check deletes
  // it after a failed link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  Check(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
        "shader program does not link: ");
}

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

}  // namespace Engine
