// zembra-backend: the local stand-in for the publisher's backend, the BI
// collector and the document host, for development runs and tests.
//
//   zembra-backend --data DIR [--port N] [--config FILE] [--files DIR] [--fault F --seed N --fault-limit N
//                  --fault-after N --stall-seconds S] [--reply PATH=STATUS:FILE ... --reply-times N]
//                  [--admin-token T]
//   zembra-backend dump --data DIR
#include <pthread.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"
#include "tools/backend/reply_plan.h"

namespace {

// SIGINT and SIGTERM end the server cleanly instead of killing it mid-write.
// The watcher is woken and joined before the server it stops is destroyed, so
// a signal that arrives as the server ends never reaches a server that is gone.
class StopOnSignals {
 public:
  explicit StopOnSignals(Backend::BackendServer& server) {
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Before any other thread starts, so that only the watcher receives them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that hangs up mid-reply is the server's to handle, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    watcher = std::thread([this, &server] {
      int received = 0;
      sigwait(&signals, &received);
      if (!ending) server.Stop();
    });
  }
  ~StopOnSignals() {
    ending = true;
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
  }
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

 private:
  sigset_t signals{};
  std::atomic<bool> ending{false};
  std::thread watcher;
};

int Dump(const std::filesystem::path& dataDir) {
  if (!std::filesystem::exists(dataDir / Backend::BackendStore::FileName)) {
    std::cerr << "zembra-backend: nothing is stored in " << dataDir.string() << "\n";
    return 1;
  }
  Backend::BackendStore store(dataDir, true);
  store.Dump(std::cout);
  return 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the reply file " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"zembra-backend: a local stand-in for the publisher's backend, the BI collector and the document host"};
  app.require_subcommand(0, 1);
  // "dump --data DIR": the subcommand shares the server's options.
  app.fallthrough();
  std::string dataDir;
  int port = 0;
  std::string configFile;
  Backend::FaultOptions faults;
  std::string biApp;
  std::string biKey;
  bool quiet = false;
  std::string filesDir;
  std::vector<std::string> replySpecs;
  int replyTimes = 1;
  std::string adminToken;
  app.add_option("--data", dataDir, "folder of the stand-in's store")->required();
  app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--config", configFile, "JSON file: login data, BI application and key, documents")
      ->check(CLI::ExistingFile);
  app.add_option("--fault", faults.fraction, "fraction of answers that fail (500, stall, close mid-reply)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--seed", faults.seed, "seed of the fault choice (1)");
  app.add_option("--fault-limit", faults.limit, "faults in all, then every answer is sound");
  app.add_option("--fault-after", faults.after, "answers at the start that are always sound (0)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--stall-seconds", faults.stallSeconds, "how long a stalled answer is held (10)")
      ->check(CLI::PositiveNumber);
  app.add_option("--bi-app", biApp, "BI collector application id");
  app.add_option("--bi-key", biKey, "BI collector signing key for --bi-app");
  app.add_option("--files", filesDir, "also serve this folder's files at / (the browser build's page)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--reply", replySpecs, "answer PATH's next requests with STATUS and the FILE's text (repeatable)");
  app.add_option("--reply-times", replyTimes, "how many requests each --reply answers (1)")->check(CLI::PositiveNumber);
  app.add_option("--admin-token", adminToken, "token of the admin call POST /admin/reply (off without one)");
  app.add_flag("--quiet", quiet, "do not report refused requests on standard error");
  CLI::App* dump = app.add_subcommand("dump", "print what the store holds as JSON lines");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Canned replies are read before anything starts, so a wrong one is a usage error.
  std::vector<std::pair<std::string, Backend::Reply>> canned;
  try {
    for (const std::string& text : replySpecs) {
      const Backend::ReplyPlan::Spec spec = Backend::ReplyPlan::ParseSpec(text);
      canned.emplace_back(spec.path, Backend::ReplyPlan::Canned(spec.status, ReadFile(spec.file)));
    }
  } catch (const std::exception& e) {
    std::cerr << "zembra-backend: " << e.what() << "\n";
    return 2;
  }
  try {
    if (dump->parsed()) return Dump(dataDir);

    Backend::BackendConfig config =
        configFile.empty() ? Backend::BackendConfig::Defaults() : Backend::BackendConfig::Load(configFile);
    if (biApp.empty() != biKey.empty()) {
      std::cerr << "zembra-backend: --bi-app and --bi-key go together\n";
      return 2;
    }
    if (!biApp.empty()) config.biKeys[biApp] = biKey;
    const Backend::Documents documents = Backend::Documents::Load(config.documentsDir);

    std::filesystem::create_directories(dataDir);
    Backend::BackendStore store(dataDir);
    Backend::BackendServer server(store, std::move(config), documents, faults);
    if (!filesDir.empty()) server.ServeFiles(filesDir);
    for (const auto& [path, reply] : canned) server.Replies().Set(path, reply, replyTimes);
    if (!adminToken.empty()) server.SetAdminToken(adminToken);
    if (!quiet) server.SetLogSink([](const std::string& line) { std::cerr << "zembra-backend: " + line + "\n"; });
    const StopOnSignals stopOnSignals(server);
    const int bound = server.Bind(port);
    std::cout << bound << std::endl;
    std::cerr << "zembra-backend: serving http://127.0.0.1:" << bound << "/ from " << dataDir << "\n";
    return server.Listen() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "zembra-backend: " << e.what() << "\n";
    return 1;
  }
}
