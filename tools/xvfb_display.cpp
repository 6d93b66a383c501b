/*
 * Runs an Xvfb server as a child process and points this process's environment at it. Start finds
 * the program, forks, and waits on a pipe for the display number; the object it returns owns the
 * child, which the destructor stops. Since Start changes environment variables, call it before
 * opening a window and before other threads read the environment.
 */
#include "tools/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace Tools {
namespace {

// The first executable match in PATH order wins; an empty result means none was found.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Limits each wait for output, not the whole start.
constexpr int kStartTimeoutMs = 20000;

}  // namespace

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& error, int width, int height) {
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    error = "Xvfb is not installed (Debian package xvfb)";
    return nullptr;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    error = "no pipe for Xvfb";
    return nullptr;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The pipe's write end is not close-on-exec, so it keeps this number across execv and the server
  // can write to it.
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    error = "cannot start Xvfb";
    return nullptr;
  }
  // The child never leaves this block: execv replaces it, or _exit ends it without running the
  // parent's exit handlers.
  if (pid == 0) {
    // Goes with the process that started it, even one that ends without stopping it (a test's exit).
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(fds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    std::vector<const char*> args = {xvfb.c_str(),   "-displayfd", fd.c_str(), "-screen",  "0",
                                     screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    ::execv(xvfb.c_str(), const_cast<char* const*>(args.data()));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its write end, so a server that dies early ends the read at once instead
  // of using up the timeout.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so reading goes on until the newline.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, kStartTimeoutMs) > 0) {
    char buffer[32];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  // A timeout or early exit leaves this empty. The child is then stopped and reaped before the
  // error is returned.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    error = "Xvfb did not start";
    return nullptr;
  }
  // "99" becomes ":99". WAYLAND_DISPLAY is removed below because window libraries may prefer it to
  // DISPLAY.
  const std::string name = ":" + number;
  ::setenv("DISPLAY", name.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  // Mesa draws on the processor, the same on every machine.
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<XvfbDisplay>(new XvfbDisplay(pid, name));
}

// Waits until the server has ended, so no zombie process remains.
XvfbDisplay::~XvfbDisplay() {
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace Tools
