// The backend stand-in's request handling, without sockets: the input is a
// request as "METHOD TARGET", header lines "name: value", a blank line, then
// the body, and goes through the same routing and handlers the server uses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tools/backend/backend_config.h"
#include "tools/backend/backend_router.h"
#include "tools/backend/backend_store.h"
#include "tools/backend/documents.h"

namespace {

struct Stand {
  Stand() {
    // In memory where the machine has it: every input may write.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    dir = base / ("zembra-fuzz-backend-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    store = std::make_unique<Backend::BackendStore>(dir);
    config.biKeys["bi-app"] = "bi-secret";
    config.provinceBoards = {9};
    loginData = Backend::Json::parse(config.loginData);
    context = std::make_unique<Backend::Context>(Backend::Context{*store, config, documents, loginData});
    router = std::make_unique<Backend::BackendRouter>(*context);
  }
  ~Stand() {
    router.reset();
    context.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
  std::unique_ptr<Backend::BackendStore> store;
  Backend::BackendConfig config = Backend::BackendConfig::Defaults();
  Backend::Documents documents = Backend::Documents::Load(std::nullopt);
  Backend::Json loginData;
  std::unique_ptr<Backend::Context> context;
  std::unique_ptr<Backend::BackendRouter> router;
};

// The next line of `text` from `at`, without its line end; `at` moves past it.
std::string_view Line(std::string_view text, std::size_t& at) {
  const std::size_t end = std::min(text.find('\n', at), text.size());
  std::string_view line = text.substr(at, end - at);
  at = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stand stand;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const std::string_view start = Line(text, at);
  const std::size_t space = start.find(' ');
  if (space == std::string_view::npos) return 0;
  httplib::Request request;
  request.method = std::string(start.substr(0, space));
  Backend::BackendRouter::ReadTarget(std::string(start.substr(space + 1)), request);
  while (at < text.size()) {
    const std::string_view line = Line(text, at);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    request.headers.emplace(std::string(line.substr(0, colon)), std::string(value));
  }
  if (at < text.size()) request.body = std::string(text.substr(at));
  stand.router->Handle(request);
  return 0;
}
