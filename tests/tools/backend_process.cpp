#include "tests/tools/backend_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace Testing {
namespace {

// Runs the program with stdout into a pipe; the read end is returned.
pid_t Spawn(const std::vector<std::string>& args, int& readEnd) {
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
  close(fds[1]);
  if (status != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  readEnd = fds[0];
  return pid;
}

// Reads until end of file, or the first line when firstLineOnly.
std::string ReadFrom(int fd, bool firstLineOnly) {
  std::string text;
  char c = 0;
  while (read(fd, &c, 1) == 1) {
    if (firstLineOnly && c == '\n') break;
    text += c;
  }
  return text;
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

BackendProcess::BackendProcess(const std::filesystem::path& data, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {ZEMBRA_BACKEND_EXE, "--port", "0", "--data", data.string(), "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  int out = -1;
  pid = Spawn(args, out);
  // The first line is written once the port is bound; end of file means the program gave up.
  const std::string line = ReadFrom(out, true);
  close(out);
  try {
    port = std::stoi(line);
  } catch (const std::exception&) {
    Stop();
    throw std::runtime_error("zembra-backend did not start: \"" + line + "\"");
  }
}

BackendProcess::~BackendProcess() { Stop(); }

int BackendProcess::Stop() {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  const int status = Wait(pid);
  pid = -1;
  return status;
}

std::vector<std::string> BackendProcess::Dump(const std::filesystem::path& data) {
  int out = -1;
  const pid_t dump = Spawn({ZEMBRA_BACKEND_EXE, "dump", "--data", data.string()}, out);
  const std::string text = ReadFrom(out, false);
  close(out);
  if (Wait(dump) != 0) throw std::runtime_error("zembra-backend dump failed");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace Testing
