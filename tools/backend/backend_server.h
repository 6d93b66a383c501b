#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tools/backend/backend_config.h"
#include "tools/backend/documents.h"

namespace Backend {

class BackendStore;
class ReplyPlan;

// How a fault run fails its answers.
struct FaultOptions {
  // The fraction of answers that fail, 0 for none.
  double fraction = 0;
  std::uint64_t seed = 1;
  // Faults in all before every answer is sound again; negative for no end.
  int limit = -1;
  // Answers at the start that are always sound.
  int after = 0;
  // How long a stalled answer is held (beyond the client's time-out), then failed.
  double stallSeconds = 10;
};

// The local stand-in for the publisher's backend, the BI collector and the
// document host, over HTTP on 127.0.0.1 only. Every request is checked for the
// header set its path needs; a request it cannot read gets 400 with a `msg` and
// leaves nothing stored. A faulted answer is decided before the request is
// looked at, so a failed answer never kept anything and a retry is always safe.
class BackendServer {
 public:
  BackendServer(BackendStore& store, BackendConfig config, Documents documents, FaultOptions faults = {});
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and returns the port; throws
  // std::runtime_error when it cannot.
  int Bind(int port);
  // Answers requests until Stop; returns false when listening failed.
  bool Listen();
  // Ends Listen and releases stalled answers. Safe from any thread.
  void Stop();

  // Also serves the files below folder at "/" (the browser build's page, so
  // that the page and the SDK's backend share one origin), for GET.
  // Paths that would climb out of the folder are refused; a path that names
  // no file falls through to the backend's own routes. Call before Listen.
  // File answers are never faulted: the page itself always loads.
  // Throws std::runtime_error when the folder does not exist.
  void ServeFiles(const std::filesystem::path& folder);

  // Where refusals and failures are written, one line each; never a body or a key.
  void SetLogSink(std::function<void(const std::string&)> sink);

  // Canned answers that take a path's next requests before anything else.
  ReplyPlan& Replies();
  // Turns on the admin call "POST /admin/reply?path=P&status=S&times=N" (the body is the
  // answer's body) for loopback clients that send this token as "X-Admin-Token".
  // Without a token the call does not exist.
  void SetAdminToken(std::string token);
  // Holds every routed answer this long before it goes out (a slow network or a
  // busy machine, for tests of the client's timing). Call before Listen.
  void SetReplyDelay(std::chrono::milliseconds delay);

 private:
  // One connection's state; it lives in the .cpp with the rest.
  friend class Session;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Backend
