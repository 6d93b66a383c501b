#include "app/boot/local_backend.h"

#include <fstream>
#include <mutex>
#include <thread>

#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"

namespace Boot {

struct LocalBackend::Impl {
  std::filesystem::path folder;
  std::string biKey;
  // Declared before the server, which is given a reference to it: members are destroyed in reverse
  // order, so the store goes after the server.
  std::unique_ptr<Backend::BackendStore> store;
  std::unique_ptr<Backend::BackendServer> server;
  std::thread listener;
  int port = 0;
  // The server's threads write refusals here, never into the game's log (that is the main thread's).
  std::mutex logLock;
  std::ofstream log;
};

LocalBackend::LocalBackend(const std::filesystem::path& dataDir, const std::string& biAppId, std::string biAppKey,
                           std::chrono::milliseconds replyDelay)
    : impl(std::make_unique<Impl>()) {
  impl->biKey = std::move(biAppKey);
  impl->folder = dataDir / FolderName;
  std::filesystem::create_directories(impl->folder);
  Backend::BackendConfig config = Backend::BackendConfig::Defaults();
  // The key has to be entered before the configuration is moved into the server below.
  config.biKeys[biAppId] = impl->biKey;
  const Backend::Documents documents = Backend::Documents::Load(config.documentsDir);
  impl->store = std::make_unique<Backend::BackendStore>(impl->folder);
  impl->server = std::make_unique<Backend::BackendServer>(*impl->store, std::move(config), documents);
  impl->log.open(impl->folder / "backend.log", std::ios::trunc);
  // The log sink and the listener thread capture this pointer; the Impl is on the heap, so its
  // address stays fixed.
  Impl* state = impl.get();
  impl->server->SetLogSink([state](const std::string& line) {
    std::lock_guard guard(state->logLock);
    state->log << line << std::endl;
  });
  impl->server->SetReplyDelay(replyDelay);
  // Port 0 asks the system for a free one. The number is saved before the thread starts, so the
  // address is ready once construction ends.
  impl->port = impl->server->Bind(0);
  impl->listener = std::thread([state] { state->server->Listen(); });
}

LocalBackend::~LocalBackend() {
  // Stopping comes first so that Listen can return; join would otherwise keep waiting for it.
  impl->server->Stop();
  impl->listener.join();
}

std::string LocalBackend::Url() const { return "http://127.0.0.1:" + std::to_string(impl->port); }

const std::filesystem::path& LocalBackend::Folder() const { return impl->folder; }

const std::string& LocalBackend::BiKey() const { return impl->biKey; }

}  // namespace Boot
