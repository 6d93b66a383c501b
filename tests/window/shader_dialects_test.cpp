#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/window/gl_program.h"
#include "engine/window/particle_shaders.h"
#include "engine/window/scene_shaders.h"
#include "tests/support/temp_dir.h"

namespace Testing {
namespace {

// The offline compiler's verdict on one stage, with its messages; empty when it compiles.
std::string Problems(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
  const std::string command = "glslangValidator " + file.string() + " 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    if (::pclose(pipe) == 0) return {};
  }
  return out.empty() ? "glslangValidator did not run" : out;
}

// Every shader text the window draws with is one body for two dialects: the
// desktop's GLSL 3.30 and the browser's GLSL ES 3.00, whose stricter rules a
// desktop driver does not check. Both are compiled offline here, so a shader
// that would fail only in a browser fails on the desktop first.
TEST(ShaderDialects, EveryShaderCompilesAsGlsl330AndAsGlslEs300) {
  if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs glslangValidator (Debian's glslang-tools, scripts/install-deps.sh installs it)";
  struct Case {
    const char* name;
    const char* vertex;
    const char* fragment;
  };
  const Case cases[] = {{"lit meshes", Engine::SceneShaders::kMeshVertex, Engine::SceneShaders::kMeshFragment},
                        {"shadow depth", Engine::SceneShaders::kDepthVertex, Engine::SceneShaders::kDepthFragment},
                        {"sky", Engine::SceneShaders::kSkyVertex, Engine::SceneShaders::kSkyFragment},
                        {"particles", Engine::ParticleShaders::kVertex, Engine::ParticleShaders::kFragment}};
  TempDir dir;
  for (const Case& c : cases)
    for (const bool desktop : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (desktop ? ", GLSL 3.30" : ", GLSL ES 3.00"));
      const std::string prelude = Engine::GlslPreludeFor(desktop);
      EXPECT_EQ(Problems(dir.Path() / "shader.vert", prelude + c.vertex), "");
      EXPECT_EQ(Problems(dir.Path() / "shader.frag", prelude + c.fragment), "");
    }
}

}  // namespace
}  // namespace Testing
