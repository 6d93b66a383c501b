#include "tools/backend/backend_server.h"

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "tools/backend/backend_routes.h"
#include "tools/backend/fault_plan.h"

namespace Backend {
namespace {

// Requests larger than this are no SDK request; the library answers 413.
constexpr std::size_t MaxBody = 8u << 20;

}  // namespace

struct BackendServer::Impl {
  Impl(BackendStore& store, BackendConfig config_, Documents documents_, FaultOptions faults_)
      : config(std::move(config_)),
        documents(std::move(documents_)),
        loginData(Json::parse(config.loginData)),
        context{store, config, documents, loginData},
        faultOptions(faults_),
        faults(faults_.fraction, faults_.seed, faults_.limit, faults_.after) {}

  BackendConfig config;
  Documents documents;
  Json loginData;
  Context context;
  FaultOptions faultOptions;
  FaultPlan faults;
  httplib::Server server;
  int socket = -1;

  std::mutex lock;
  std::condition_variable released;
  bool stopping = false;
  bool listening = false;
  std::function<void(const std::string&)> log;

  void Log(const std::string& line) {
    std::lock_guard guard(lock);
    if (log) log(line);
  }

  // Holds the answer for the stall time, or until the server stops.
  void Stall() {
    std::unique_lock guard(lock);
    released.wait_for(guard, std::chrono::duration<double>(faultOptions.stallSeconds), [this] { return stopping; });
  }

  // True when the answer was failed on purpose.
  bool Faulted(httplib::Response& response) {
    switch (faults.Next()) {
      case Fault::None:
        return false;
      case Fault::ServerError:
        break;
      case Fault::Stall:
        Stall();
        break;
      case Fault::CloseMidReply:
        response.status = 200;
        // Headers promise a body the provider never gives: the connection drops mid-reply.
        response.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    }
    const Reply failure = Failure(500, "injected fault");
    response.status = failure.status;
    response.set_content(failure.body, failure.contentType.c_str());
    return true;
  }

  void Answer(const Route& route, const httplib::Request& request, httplib::Response& response) {
    if (Faulted(response)) return;
    Reply reply;
    if (const std::string wrong = CheckHeaders(request, route.headers); !wrong.empty()) {
      reply = Failure(400, wrong);
    } else {
      try {
        reply = route.handle(request, context);
      } catch (const Malformed& e) {
        reply = Failure(400, e.what());
      } catch (const nlohmann::json::type_error& e) {
        // Keeping a record writes its text as JSON, which only takes UTF-8.
        reply = e.id == 316 ? Failure(400, "the request holds text that is not UTF-8")
                            : Failure(500, "the stand-in failed: " + std::string(e.what()));
      } catch (const std::exception& e) {
        reply = Failure(500, "the stand-in failed: " + std::string(e.what()));
      }
    }
    if (reply.status >= 400)
      Log(std::to_string(reply.status) + " " + request.method + " " + request.path + ": " +
          Json::parse(reply.body, nullptr, false).value("msg", ""));
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
  }

  void Register(const Route& route) {
    auto handler = [this, route](const httplib::Request& request, httplib::Response& response) {
      Answer(route, request, response);
    };
    if (route.method == "GET") server.Get(route.pattern, handler);
    if (route.method == "POST") server.Post(route.pattern, handler);
  }

  void Configure() {
    for (auto routes :
         {LoginRoutes(), EventRoutes(), ArchiveRoutes(), RankRoutes(), ComplianceRoutes(), CollectorRoutes()})
      for (const Route& route : routes) Register(route);
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
      // Only the library's own answers (no route, too large) arrive here without a body.
      if (!response.body.empty()) return;
      const Reply failure = Failure(response.status, response.status == 404 ? "no such path" : "refused");
      response.set_content(failure.body, failure.contentType.c_str());
    });
    server.set_payload_max_length(MaxBody);
    // Each keep-alive client holds a thread; stalls hold one each too.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(5);
    server.set_tcp_nodelay(true);
    server.set_socket_options([this](int fd) {
      int yes = 1;
      setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
      socket = fd;
    });
  }
};

BackendServer::BackendServer(BackendStore& store, BackendConfig config, Documents documents, FaultOptions faults)
    : impl(std::make_unique<Impl>(store, std::move(config), std::move(documents), faults)) {
  impl->Configure();
}

BackendServer::~BackendServer() { Stop(); }

void BackendServer::ServeFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw std::runtime_error("no folder of files to serve at " + folder.string());
  // The library resolves each path below the folder and refuses ".." segments that climb out of it.
  if (!impl->server.set_mount_point("/", folder.string()))
    throw std::runtime_error("cannot serve the files of " + folder.string());
  // Browsers compile a module while it downloads only when it comes as application/wasm.
  impl->server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  impl->server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
  // A JavaScript type the library does not compress: it would brotli the file
  // at top quality on every load, which costs more than it saves on a local link.
  impl->server.set_file_extension_and_mimetype_mapping("js", "application/x-javascript");
  impl->server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
}

int BackendServer::Bind(int port) {
  const int bound = port == 0 ? impl->server.bind_to_any_port("127.0.0.1")
                              : (impl->server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  // The packaged library listens with a backlog of 5; many clients connecting at once need more.
  if (impl->socket >= 0) ::listen(impl->socket, SOMAXCONN);
  return bound;
}

bool BackendServer::Listen() {
  {
    std::lock_guard guard(impl->lock);
    if (impl->stopping) return true;
    impl->listening = true;
  }
  const bool listened = impl->server.listen_after_bind();
  {
    std::lock_guard guard(impl->lock);
    impl->listening = false;
  }
  impl->released.notify_all();
  return listened;
}

void BackendServer::Stop() {
  std::unique_lock guard(impl->lock);
  impl->stopping = true;
  impl->released.notify_all();
  // The library ignores a stop that comes before its loop runs: repeat it until Listen has returned.
  while (impl->listening) {
    guard.unlock();
    impl->server.stop();
    guard.lock();
    impl->released.wait_for(guard, std::chrono::milliseconds(1), [this] { return !impl->listening; });
  }
  guard.unlock();
  impl->server.stop();
}

void BackendServer::SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard guard(impl->lock);
  impl->log = std::move(sink);
}

}  // namespace Backend
