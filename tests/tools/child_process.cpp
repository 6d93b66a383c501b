/*
 * Starts programs with their standard output on a pipe, reads that pipe and turns the exit into
 * one number. The caller of StartProgram owns both the descriptor and the process: it must close
 * the one and wait for the other, as RunProgram does.
 */
#include "tests/tools/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace Testing {

pid_t StartProgram(const std::vector<std::string>& args, int& stdoutFd) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int status = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, reading would never reach end of file.
  close(fds[1]);
  if (status != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  stdoutFd = fds[0];
  return pid;
}

std::string ReadOutput(int fd, bool firstLineOnly) {
  std::string text;
  char buffer[4096];
  if (firstLineOnly) {
    // One byte at a time, so nothing after the line is taken from the pipe.
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') text += c;
    return text;
  }
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

int WaitForProgram(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A program killed by a signal counts as 128 plus the signal's number, so SIGTERM (15) gives
  // 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ProgramRun RunProgram(const std::vector<std::string>& args) {
  int out = -1;
  const pid_t pid = StartProgram(args, out);
  ProgramRun run;
  // Read to the end before waiting: a child blocked on a full pipe would never exit.
  run.out = ReadOutput(out);
  close(out);
  run.status = WaitForProgram(pid);
  return run;
}

}  // namespace Testing
