#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

// The zembra-backend program running as a child process on a free loopback
// port, stopped (SIGTERM, then waited for) when this goes.
class BackendProcess {
 public:
  // Starts `zembra-backend --port 0 --data DATA --quiet` plus the extra arguments and
  // waits for the port on its first line; throws std::runtime_error when it does not start.
  BackendProcess(const std::filesystem::path& data, const std::vector<std::string>& extra = {});
  ~BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  int Port() const { return port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  // Ends the process; its exit status (0 for a clean stop).
  int Stop();

  // What `zembra-backend dump --data DATA` prints: JSON lines.
  static std::string Dump(const std::filesystem::path& data);

 private:
  pid_t pid = -1;
  int port = 0;
};

}  // namespace Testing
