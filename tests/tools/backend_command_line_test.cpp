// zembra-backend refuses what it cannot run with, before it serves anything.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/child_process.h"

namespace Testing {
namespace {

// Runs the program once per case and compares its exit status. Status 1 goes with a config file or
// dump folder it refuses, 2 with wrong or missing options: a BI key without an application gives 1
// from a config file but 2 from the command line.
TEST(BackendCommandLine, BadOptionsAndConfigsEndTheProgramWithAnErrorStatus) {
  TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
  };
  // The config files are written while this array is built, before any program runs, and share one
  // folder, so each needs its own name.
  const Case cases[] = {
      {"config not JSON", {"--data", data, "--config", dir.Write("a.json", "{").string()}, 1},
      {"BI keys without an application",
       {"--data", data, "--config", dir.Write("b.json", R"({"bi": {"appKey": "k"}})").string()},
       1},
      {"company as a path",
       {"--data", data, "--config", dir.Write("c.json", R"({"companyName": "../x"})").string()},
       1},
      {"documents folder missing its files",
       {"--data", data, "--config", dir.Write("d.json", R"({"documents": "none"})").string()},
       1},
      {"key without an application", {"--data", data, "--bi-key", "k"}, 2},
      {"fault fraction above one", {"--data", data, "--fault", "2"}, 2},
      {"no data folder", {"--port", "0"}, 2},
      {"dump of an empty folder", {"dump", "--data", dir.Path().string()}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {ZEMBRA_BACKEND_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, c.status);
    // Standard output must stay empty, which shows the program stopped before announcing a port.
    EXPECT_TRUE(run.out.empty()) << "no port is printed: " << run.out;
  }
}

// A stop that comes as the server starts ends it cleanly every time; the
// address sanitizer build catches a stop that reaches a destroyed server.
TEST(BackendCommandLine, TerminatingRightAfterTheStartEndsCleanly) {
  TempDir dir;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    BackendProcess backend(dir.Path() / "data");
    EXPECT_EQ(backend.Stop(), 0);
  }
}

}  // namespace
}  // namespace Testing
