#include "tools/backend/backend_server.h"

// clang-format off
// First: the packaged Asio uses std::exchange without including <utility>.
#include <utility>
// clang-format on
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_set>
#include <vector>

#include "tools/backend/backend_router.h"
#include "tools/backend/fault_plan.h"
#include "tools/backend/reply_admin.h"
#include "tools/backend/reply_plan.h"
#include "tools/backend/static_files.h"

namespace Backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Message = http::request<http::string_body>;

// No SDK request comes near these bounds. Past one the request is refused,
// nothing of it is kept, and its connection is closed.
// The body however it is framed (a declared length or chunks): 413.
constexpr std::size_t MaxBody = 8u << 20;
// The request line and all header fields together, and how many fields: 431.
constexpr std::size_t MaxHeaderBytes = 32u << 10;
constexpr std::size_t MaxHeaderFields = 100;
// The request target: 414.
constexpr std::size_t MaxTarget = 8u << 10;
// A connection has this long for the next request's header to arrive whole,
// idle keep-alive time included, so a slow sender is cut off like an idle one.
constexpr auto HeaderDeadline = std::chrono::seconds(5);
constexpr auto BodyDeadline = std::chrono::seconds(30);
constexpr auto WriteDeadline = std::chrono::seconds(10);
// After a refusal, what the client still sends is read and dropped for a while,
// so that closing does not reset the connection before the refusal is read.
constexpr auto DrainDeadline = std::chrono::seconds(1);
constexpr std::size_t MaxDrained = 1u << 20;
// Connections open at once; one past it is closed at once. An idle connection
// costs a socket and a small buffer, never a thread.
constexpr std::size_t MaxConnections = 8192;
// Threads that read, answer and write, each for its own share of the connections.
constexpr int Workers = 8;

bool IsHttpError(const beast::error_code& error) {
  return error.category() == http::make_error_code(http::error::end_of_stream).category();
}

bool AsksToContinue(const Message::header_type& header) {
  return beast::iequals(header[http::field::expect], "100-continue");
}

// The request as the routes read it: the HTTP library's own request type.
void Convert(Message& message, httplib::Request& request) {
  request.method = std::string(message.method_string());
  request.version = message.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
  BackendRouter::ReadTarget(std::string(message.target()), request);
  for (const auto& field : message)
    request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
  request.body = std::move(message.body());
}

}  // namespace

class Session;

struct BackendServer::Impl {
  Impl(BackendStore& store, BackendConfig config_, Documents documents_, FaultOptions faults_)
      : config(std::move(config_)),
        documents(std::move(documents_)),
        loginData(Json::parse(config.loginData)),
        context{store, config, documents, loginData},
        router(context),
        faultOptions(faults_),
        faults(faults_.fraction, faults_.seed, faults_.limit, faults_.after) {
    router.SetLog([this](const std::string& line) { Log(line); });
  }

  BackendConfig config;
  Documents documents;
  Json loginData;
  Context context;
  BackendRouter router;
  FaultOptions faultOptions;
  FaultPlan faults;

  std::mutex lock;
  bool stopping = false;
  std::function<void(const std::string&)> log;
  std::unordered_set<Session*> sessions;
  ReplyPlan replies;
  std::string adminToken;
  std::chrono::milliseconds replyDelay{0};
  // The page's files when the server also serves them; set before Listen.
  std::optional<StaticFiles> files;

  // Declared last: destroying the I/O contexts ends the sessions they still hold,
  // and they reach back into the members above. One context a worker, each run
  // by its thread alone: a connection's reads, answers and writes stay on one
  // thread, never handed from one to another (which, on a busy machine, waited
  // for another core at every step of every request).
  std::vector<std::unique_ptr<asio::io_context>> contexts = Contexts();
  std::size_t nextContext = 0;  // the acceptor's only
  tcp::acceptor acceptor{*contexts.front()};
  asio::steady_timer acceptPause{*contexts.front()};

  static std::vector<std::unique_ptr<asio::io_context>> Contexts() {
    std::vector<std::unique_ptr<asio::io_context>> made;
    for (int i = 0; i < Workers; ++i) made.push_back(std::make_unique<asio::io_context>(1));
    return made;
  }

  void Log(const std::string& line) {
    // The sink runs under the lock, which keeps lines from overlapping. A sink that calls
    // SetLogSink or Stop would deadlock.
    std::lock_guard guard(lock);
    if (log) log(line);
  }

  // The admin call and canned answers come before the routes and the faults, for any path.
  std::optional<Reply> BeforeRouting(const httplib::Request& request) {
    if (request.path != ReplyAdmin::Path) return replies.Take(request.path);
    std::string token;
    {
      std::lock_guard guard(lock);
      token = adminToken;
    }
    if (token.empty()) return std::nullopt;
    return ReplyAdmin::Answer(request, token, replies);
  }

  void Accept();
  void CloseSessions();
};

// One connection: reads a request within its bounds, answers it, and reads the
// next while the client keeps the connection. All of it runs on its context's one thread.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(BackendServer::Impl& server_, tcp::socket socket)
      : server(server_), stream(std::move(socket)), timer(stream.get_executor()) {
    std::lock_guard guard(server.lock);
    server.sessions.insert(this);
  }
  ~Session() {
    std::lock_guard guard(server.lock);
    server.sessions.erase(this);
  }

  void Start() {
    asio::dispatch(stream.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }
  // Only while no worker runs: every pending operation ends as aborted.
  void Close() {
    beast::error_code ignored;
    stream.socket().close(ignored);
    timer.cancel();
  }

 private:
  void ReadHeader() {
    parser.emplace();
    parser->header_limit(MaxHeaderBytes);
    parser->body_limit(MaxBody);
    stream.expires_after(HeaderDeadline);
    http::async_read_header(stream, buffer, *parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
      self->OnHeader(error);
    });
  }

  void OnHeader(beast::error_code error) {
    if (error) return OnReadError(error);
    const Message::header_type& header = parser->get();
    if (std::distance(header.begin(), header.end()) > static_cast<std::ptrdiff_t>(MaxHeaderFields))
      return Refuse(431, "the request has too many header fields");
    if (header.target().size() > MaxTarget) return Refuse(414, "the request target is too long");
    if (parser->is_done()) return Dispatch();
    if (AsksToContinue(header)) {
      static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
      stream.expires_after(WriteDeadline);
      return asio::async_write(stream, asio::buffer(proceed),
                               [self = shared_from_this()](beast::error_code failed, std::size_t) {
                                 if (failed) return self->Close();
                                 self->ReadBody();
                               });
    }
    ReadBody();
  }

  void ReadBody() {
    stream.expires_after(BodyDeadline);
    http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->OnReadError(error);
      self->Dispatch();
    });
  }

  void OnReadError(const beast::error_code& error) {
    if (error == http::error::header_limit) return Refuse(431, "the request's header is too large");
    if (error == http::error::body_limit) return Refuse(413, "the request body is too large");
    // A client that went away, timed out or stopped mid-request gets no answer.
    if (!IsHttpError(error) || error == http::error::end_of_stream || error == http::error::partial_message)
      return Close();
    Refuse(400, "the request is not HTTP the stand-in reads: " + error.message());
  }

  void Dispatch() {
    Message message = parser->release();
    const bool keepAlive = message.keep_alive();
    const unsigned version = message.version();
    httplib::Request request;
    Reply reply;
    try {
      Convert(message, request);
      beast::error_code unknown;
      request.remote_addr = stream.socket().remote_endpoint(unknown).address().to_string();
      if (std::optional<Reply> canned = server.BeforeRouting(request)) return Send(*canned, version, keepAlive);
      if (server.files)
        if (std::optional<Reply> file =
                server.files->Answer(request.method, request.path, request.get_header_value("Accept-Encoding")))
          return Send(*file, version, keepAlive);
      const Route* route = server.router.Find(request);
      if (!route) return Send(Failure(404, "no such path"), version, keepAlive);
      // Decided before the request is looked at: a failed answer never kept anything.
      switch (server.faults.Next()) {
        case Fault::None:
          reply = server.router.Answer(*route, request);
          break;
        case Fault::ServerError:
          reply = Failure(500, "injected fault");
          break;
        case Fault::Stall:
          return Stall(version, keepAlive);
        case Fault::CloseMidReply:
          return CloseMidReply();
      }
    } catch (const std::exception& e) {
      reply = Failure(500, "the stand-in failed: " + std::string(e.what()));
    }
    if (server.replyDelay.count() > 0) return SendLater(std::move(reply), version, keepAlive);
    Send(reply, version, keepAlive);
  }

  void SendLater(Reply reply, unsigned version, bool keepAlive) {
    timer.expires_after(server.replyDelay);
    timer.async_wait(
        [self = shared_from_this(), reply = std::move(reply), version, keepAlive](beast::error_code error) {
          if (error) return self->Close();
          self->Send(reply, version, keepAlive);
        });
  }

  // Holds the answer past the client's time-out, then fails it.
  void Stall(unsigned version, bool keepAlive) {
    timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(server.faultOptions.stallSeconds)));
    timer.async_wait([self = shared_from_this(), version, keepAlive](beast::error_code error) {
      if (error) return self->Close();
      self->Send(Failure(500, "injected fault"), version, keepAlive);
    });
  }

  // Headers that promise a body that never comes: the connection drops mid-reply.
  void CloseMidReply() {
    static const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\nConnection: close\r\n\r\n";
    stream.expires_after(WriteDeadline);
    asio::async_write(stream, asio::buffer(head),
                      [self = shared_from_this()](beast::error_code, std::size_t) { self->Close(); });
  }

  void Refuse(int status, const std::string& why) {
    server.Log(std::to_string(status) + " refused: " + why);
    Send(Failure(status, why), 11, false, true);
  }

  void Send(const Reply& reply, unsigned version, bool keepAlive, bool drain = false) {
    auto response =
        std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status), version);
    response->set(http::field::content_type, reply.contentType);
    if (!reply.contentEncoding.empty()) {
      response->set(http::field::content_encoding, reply.contentEncoding);
      response->set(http::field::vary, "Accept-Encoding");
    }
    response->body() = reply.body;
    response->keep_alive(keepAlive);
    response->prepare_payload();
    stream.expires_after(WriteDeadline);
    http::async_write(stream, *response,
                      [self = shared_from_this(), response, drain](beast::error_code error, std::size_t) {
                        if (error) return self->Close();
                        if (drain) return self->Drain();
                        if (!response->keep_alive()) return self->Finish();
                        self->ReadHeader();
                      });
  }

  void Finish() {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    Close();
  }

  void Drain() {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream.expires_after(DrainDeadline);
    DrainSome();
  }

  void DrainSome() {
    stream.async_read_some(asio::buffer(scratch), [self = shared_from_this()](beast::error_code error, std::size_t n) {
      self->drained += n;
      if (error || self->drained > MaxDrained) return self->Close();
      self->DrainSome();
    });
  }

  BackendServer::Impl& server;
  beast::tcp_stream stream;
  asio::steady_timer timer;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  std::array<char, 16384> scratch{};
  std::size_t drained = 0;
};

void BackendServer::Impl::Accept() {
  asio::io_context& next = *contexts[nextContext++ % contexts.size()];
  acceptor.async_accept(next, [this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (error) {
      // Out of descriptors, most likely: try again shortly instead of spinning.
      acceptPause.expires_after(std::chrono::milliseconds(10));
      acceptPause.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    std::size_t open = 0;
    {
      std::lock_guard guard(lock);
      open = sessions.size();
    }
    if (open < MaxConnections) std::make_shared<Session>(*this, std::move(socket))->Start();
    Accept();
  });
}

void BackendServer::Impl::CloseSessions() {
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard guard(lock);
    for (Session* session : sessions) open.push_back(session->shared_from_this());
  }
  for (const auto& session : open) session->Close();
}

BackendServer::BackendServer(BackendStore& store, BackendConfig config, Documents documents, FaultOptions faults)
    : impl(std::make_unique<Impl>(store, std::move(config), std::move(documents), faults)) {}

BackendServer::~BackendServer() { Stop(); }

void BackendServer::ServeFiles(const std::filesystem::path& folder) { impl->files.emplace(folder); }

int BackendServer::Bind(int port) {
  try {
    tcp::acceptor& acceptor = impl->acceptor;
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    return acceptor.local_endpoint().port();
  } catch (const std::exception&) {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
}

bool BackendServer::Listen() {
  {
    std::lock_guard guard(impl->lock);
    if (impl->stopping) return true;
  }
  if (!impl->acceptor.is_open()) return false;
  impl->Accept();
  {
    // A context without connections yet waits for them instead of returning.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> idle;
    for (auto& context : impl->contexts) idle.push_back(asio::make_work_guard(*context));
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < impl->contexts.size(); ++i)
      workers.emplace_back([context = impl->contexts[i].get()] { context->run(); });
    impl->contexts.front()->run();
    for (std::thread& worker : workers) worker.join();
  }
  // No worker runs now: close what is still open, so that every pending
  // operation ends and releases its connection before Listen returns.
  beast::error_code ignored;
  impl->acceptor.close(ignored);
  impl->acceptPause.cancel();
  impl->CloseSessions();
  for (auto& context : impl->contexts) {
    context->restart();
    context->run();
  }
  return true;
}

void BackendServer::Stop() {
  {
    std::lock_guard guard(impl->lock);
    impl->stopping = true;
  }
  for (auto& context : impl->contexts) context->stop();
}

ReplyPlan& BackendServer::Replies() { return impl->replies; }

void BackendServer::SetAdminToken(std::string token) {
  std::lock_guard guard(impl->lock);
  impl->adminToken = std::move(token);
}

void BackendServer::SetReplyDelay(std::chrono::milliseconds delay) { impl->replyDelay = delay; }

void BackendServer::SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard guard(impl->lock);
  impl->log = std::move(sink);
}

}  // namespace Backend
