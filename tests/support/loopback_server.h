#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

// An HTTP server on 127.0.0.1 at a free port, on its own threads, for tests and
// benchmarks. Routes answer any method. It starts in the constructor and stops
// in the destructor (or Stop), releasing every stalled request first.
class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
  };
  // A request as the server saw it (header names as sent, in the server's order).
  struct Received {
    std::string method;
    std::string path;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string Header(std::string_view name) const;
  };

  // idleSeconds bounds how long a connection may wait for its next request, the first one
  // included: short, so that connections a client keeps open do not hold up Stop().
  explicit LoopbackServer(int threads = 32, int idleSeconds = 1);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;

  // Answers path with a fixed reply.
  void Answer(const std::string& path, Reply reply);
  void Answer(const std::string& path, std::function<Reply(const Received&)> reply);
  // Holds requests to path without answering until ReleaseStalled or Stop; a
  // released request then gets `reply`.
  void Stall(const std::string& path);
  void Stall(const std::string& path, Reply reply);
  void ReleaseStalled();
  // Answers path with `bytes` copies of `fill`, made as they are sent, so a large reply
  // costs the server no memory. `declareLength` false sends it chunked, without a Content-Length.
  void AnswerFilled(const std::string& path, std::uint64_t bytes, char fill, bool declareLength = true);
  // Sends the status line and headers of a 100-byte body, then closes the connection.
  void CloseEarly(const std::string& path);

  std::vector<Received> Requests() const;
  size_t RequestCount(std::string_view path) const;
  size_t StalledCount() const;

  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// A URL on a loopback port that nothing listens on any more: connections to it are refused.
std::string RefusedUrl(std::string_view path);

}  // namespace Testing
