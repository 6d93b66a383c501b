// The browser build's LocalBackend: a page cannot run the stand-in in its own
// process, so asking for one fails as a stand-in that cannot start does, and the
// boot goes on offline. The page's own backend is the one that served it.
#include <stdexcept>

#include "app/boot/local_backend.h"

namespace Boot {

struct LocalBackend::Impl {
  std::filesystem::path folder;
  std::string key;
};

LocalBackend::LocalBackend(const std::filesystem::path&, const std::string&, std::string, std::chrono::milliseconds) {
  throw std::runtime_error("a page cannot run the stand-in itself; it talks to the backend that served it");
}

LocalBackend::~LocalBackend() = default;

std::string LocalBackend::Url() const { return {}; }
const std::filesystem::path& LocalBackend::Folder() const { return impl->folder; }
const std::string& LocalBackend::BiKey() const { return impl->key; }

}  // namespace Boot
