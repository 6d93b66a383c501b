/*
 * Runs the backend program as a child and learns its port from the first line the child prints.
 * Construction, Stop and the destructor share pid, where -1 means there is no child left to end;
 * Dump is static and makes a run of its own.
 */
#include "tests/tools/backend_process.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/tools/child_process.h"

namespace Testing {

BackendProcess::BackendProcess(const std::filesystem::path& data, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {ZEMBRA_BACKEND_EXE, "--port", "0", "--data", data.string(), "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  int out = -1;
  pid = StartProgram(args, out);
  // The first line is written once the port is bound; end of file means the program gave up.
  const std::string line = ReadOutput(out, true);
  close(out);
  try {
    port = std::stoi(line);
  } catch (const std::exception&) {
    // A constructor that throws gets no destructor call, so the child is ended and waited for
    // here.
    Stop();
    throw std::runtime_error("zembra-backend did not start: \"" + line + "\"");
  }
}

BackendProcess::~BackendProcess() { Stop(); }

int BackendProcess::Stop() {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  const int status = WaitForProgram(pid);
  // Cleared so that the destructor, running after an explicit Stop, signals nothing.
  pid = -1;
  return status;
}

std::string BackendProcess::Dump(const std::filesystem::path& data) {
  const ProgramRun dump = RunProgram({ZEMBRA_BACKEND_EXE, "dump", "--data", data.string()});
  if (dump.status != 0) throw std::runtime_error("zembra-backend dump failed");
  return dump.out;
}

}  // namespace Testing
