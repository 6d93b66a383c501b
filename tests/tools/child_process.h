#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace Testing {

// Starts args[0] with the other arguments, its standard output into a pipe
// whose read end is returned in stdoutFd; throws std::runtime_error when it cannot.
pid_t StartProgram(const std::vector<std::string>& args, int& stdoutFd);
// Reads the pipe to its end, or up to the first line break when firstLineOnly.
std::string ReadOutput(int fd, bool firstLineOnly = false);
// Waits for the process: its exit status, or 128 + the signal that ended it.
int WaitForProgram(pid_t pid);

struct ProgramRun {
  int status = -1;
  std::string out;
};
// Runs a program to its end.
ProgramRun RunProgram(const std::vector<std::string>& args);

}  // namespace Testing
