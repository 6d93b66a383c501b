/*
 * Runs an HTTP server inside the test process, with routes that reply at once, hold the request,
 * stream a large body or break off midway. The constructor binds a port, starts the listening
 * thread and waits for it to run; routes are added afterwards. A request is first recorded by a
 * shared wrapper and then handled by its route on one of the library's worker threads. The test
 * thread and the workers share the record, the stalled count and the release state under one
 * mutex. Stop wakes held requests before it shuts the server down and joins the thread.
 */
#include "tests/support/loopback_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards received, stalled, releaseGeneration and stopping. The port needs no lock: it is set in
  // the constructor and not changed after.
  mutable std::mutex lock;
  std::condition_variable released;
  std::vector<Received> received;
  size_t stalled = 0;
  // A count, not a flag, so that a release frees only the requests already waiting. A request held
  // at 0 goes on when a release makes it 1; one arriving later notes 1 and waits for 2.
  std::uint64_t releaseGeneration = 0;
  bool stopping = false;

  using Handler = std::function<void(const Received&, httplib::Response&)>;

  // Every route records what it received before it answers.
  void Route(const std::string& path, Handler handler) {
    auto recorded = [this, handler](const httplib::Request& req, httplib::Response& res) {
      Received r{req.method, req.path, req.body, {}};
      for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
      {
        // The lock is given up before the handler runs: Stall's handler takes the same mutex,
        // which a thread cannot lock twice.
        std::lock_guard guard(lock);
        received.push_back(r);
      }
      handler(r, res);
    };
    // The library reads path as a pattern, whereas RequestCount compares it as plain text.
    server.Get(path, recorded);
    server.Post(path, recorded);
    server.Put(path, recorded);
  }
};

std::string LoopbackServer::Received::Header(std::string_view name) const {
  // Header names are matched without regard to case, and the four-iterator std::equal also
  // requires equal lengths. The first match wins; a missing header gives the same empty string as
  // an empty one.
  for (const auto& [n, v] : headers)
    if (std::equal(n.begin(), n.end(), name.begin(), name.end(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return v;
  return {};
}

LoopbackServer::LoopbackServer(int threads, int idleSeconds) : impl(std::make_unique<Impl>()) {
  // A stalled request occupies one pool thread, so threads limits how many can be held while
  // others are still answered.
  impl->server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  impl->server.set_keep_alive_timeout(idleSeconds);
  // Clients reuse connections as a real backend lets them; the library's default closes after 5 requests.
  impl->server.set_keep_alive_max_count(1000);
  // Without it a reply written in two parts waits for the client's delayed acknowledgement.
  impl->server.set_tcp_nodelay(true);
  // The library listens with a backlog of 5: a burst of connections beyond it has its handshakes
  // dropped and stalls on retransmissions. Listening again on the same socket widens the queue.
  int listener = -1;
  // Called from within bind_to_any_port, so it must be set before the bind, and listener is filled
  // once that returns. A callback of one's own replaces the library's defaults, hence the explicit
  // call to them.
  impl->server.set_socket_options([&listener](socket_t socket) {
    listener = socket;
    httplib::default_socket_options(socket);
  });
  impl->port = impl->server.bind_to_any_port("127.0.0.1");
  // Thrown before the thread starts, so there is nothing to join.
  if (impl->port <= 0) throw std::runtime_error("the loopback server could not bind a port");
  if (listener >= 0) ::listen(listener, SOMAXCONN);
  // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
  impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
  // Bounded: listening starts within moments of the bind.
  for (int i = 0; i < 1000 && !impl->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() { Stop(); }

int LoopbackServer::Port() const { return impl->port; }

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

void LoopbackServer::Answer(const std::string& path, Reply reply) {
  Answer(path, std::function<Reply(const Received&)>([reply](const Received&) { return reply; }));
}

void LoopbackServer::Answer(const std::string& path, std::function<Reply(const Received&)> reply) {
  // reply runs on worker threads without the lock, possibly several at a time, so a function that
  // keeps state must guard it itself.
  impl->Route(path, [reply](const Received& r, httplib::Response& res) {
    Reply out = reply(r);
    res.status = out.status;
    res.set_content(out.body, out.contentType.c_str());
  });
}

void LoopbackServer::Stall(const std::string& path) { Stall(path, Reply{}); }

void LoopbackServer::Stall(const std::string& path, Reply reply) {
  Impl* self = impl.get();
  impl->Route(path, [self, reply](const Received&, httplib::Response& res) {
    std::unique_lock guard(self->lock);
    // Read under the lock that the wait gives up only while sleeping, so a release cannot slip in
    // unnoticed between this line and the wait.
    const std::uint64_t generation = self->releaseGeneration;
    ++self->stalled;
    // Bounded, so a forgotten release cannot hang a test run.
    self->released.wait_for(guard, std::chrono::seconds(30),
                            [&] { return self->stopping || self->releaseGeneration != generation; });
    // The wait returns with the lock held again, so the count is still guarded. A request whose
    // time ran out gets the same reply as a released one.
    --self->stalled;
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  });
}

void LoopbackServer::ReleaseStalled() {
  {
    std::lock_guard guard(impl->lock);
    ++impl->releaseGeneration;
  }
  impl->released.notify_all();
}

void LoopbackServer::AnswerFilled(const std::string& path, std::uint64_t bytes, char fill, bool declareLength) {
  impl->Route(path, [bytes, fill, declareLength](const Received&, httplib::Response& res) {
    res.status = 200;
    // Shared, because the provider is called after this handler has returned; the one 64 KiB block
    // serves the entire body.
    auto chunk = std::make_shared<const std::string>(64 * 1024, fill);
    // Writes the part of the body from `offset` on, one chunk at most; false once it is all sent.
    auto write = [bytes, chunk](std::uint64_t offset, httplib::DataSink& sink) {
      if (offset >= bytes) return false;
      // For 100,000 bytes, the call at offset 0 sends 65,536, the next sends the remaining 34,464,
      // and offset 100,000 ends it.
      const auto size = static_cast<size_t>(std::min<std::uint64_t>(chunk->size(), bytes - offset));
      return sink.write(chunk->data(), size);
    };
    if (declareLength) {
      res.set_content_provider(static_cast<size_t>(bytes), "application/octet-stream",
                               [write](size_t offset, size_t, httplib::DataSink& sink) { return write(offset, sink); });
    } else {
      res.set_chunked_content_provider("application/octet-stream",
                                       [write, bytes](size_t offset, httplib::DataSink& sink) {
                                         // Without a declared length the library cannot tell where
                                         // the body ends: done() sends the closing chunk, and
                                         // returning false instead would count as a failure.
                                         if (offset >= bytes) {
                                           sink.done();
                                           return true;
                                         }
                                         return write(offset, sink);
                                       });
    }
  });
}

void LoopbackServer::CloseEarly(const std::string& path) {
  impl->Route(path, [](const Received&, httplib::Response& res) {
    res.status = 200;
    // A provider that gives up makes the server drop the connection mid-body.
    res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
  });
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const {
  // The copy is made under the lock, so the caller can go through it while workers add more
  // requests.
  std::lock_guard guard(impl->lock);
  return impl->received;
}

size_t LoopbackServer::RequestCount(std::string_view path) const {
  std::lock_guard guard(impl->lock);
  return static_cast<size_t>(
      std::count_if(impl->received.begin(), impl->received.end(), [&](const Received& r) { return r.path == path; }));
}

// Lets a test wait until a request is really held before calling ReleaseStalled, which does
// nothing for one that arrives later.
size_t LoopbackServer::StalledCount() const {
  std::lock_guard guard(impl->lock);
  return impl->stalled;
}

void LoopbackServer::Stop() {
  {
    std::lock_guard guard(impl->lock);
    // A second call, such as the destructor's after an explicit Stop, ends here.
    if (impl->stopping) return;
    impl->stopping = true;
  }
  // Comes before stop and join: the server waits for its workers as it shuts down, and a held
  // request would keep one busy for up to 30 seconds. Requests that stall from now on see stopping
  // and go straight through.
  impl->released.notify_all();
  impl->server.stop();
  if (impl->thread.joinable()) impl->thread.join();
}

std::string RefusedUrl(std::string_view path) {
  // Started only to obtain a port number that was free; the URL is built first, then the port is
  // closed.
  LoopbackServer closed;
  std::string url = closed.Url(path);
  closed.Stop();
  return url;
}

}  // namespace Testing
