#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service_locator.h"
#include "engine/net/web_form.h"
#include "engine/net/web_request.h"
#include "engine/routines/routine.h"

namespace ZembraFramework {

class ImageLoder;

// The framework's HTTP client, reached as GI::Http(). Every variant starts one
// request routine on the persistent runner and returns at once; exactly one of
// success and fail runs later, on the main thread, unless the returned handle
// is given to CoroutineManager::Stop first. `loop` is the number of attempts
// (below 1 means 1), `timeout` the per-attempt time-out in seconds (0 means
// FrameworkConfig::HttpTimeout). `fail` receives the response body, or "", or
// for a reply cut off at MaxResponseBytes the text naming that limit.
//
// The text and byte forms of Get are overloads: pass a typed empty action
// (TextAction{}) rather than nullptr for a missing success.
class HttpManager {
 public:
  // Headers and string forms: entries in the order given.
  using StringMap = std::vector<std::pair<std::string, std::string>>;
  using TextAction = std::function<void(const std::string&)>;
  using BytesAction = std::function<void(const std::vector<std::uint8_t>&)>;

  // The backend's standard reply envelope, for callers that parse replies.
  struct RootData {
    int code = 0;
    std::string msg;
    std::string data;
  };

  static HttpManager& Instance();
  ~HttpManager();

  Engine::RoutineHandle Get(const std::string& url, TextAction success, TextAction fail = {},
                            std::optional<StringMap> header = std::nullopt, int loop = 1, int timeout = 0);
  Engine::RoutineHandle Get(const std::string& url, BytesAction success, TextAction fail = {},
                            std::optional<StringMap> header = std::nullopt, int loop = 1, int timeout = 0);
  // Relative to FrameworkConfig::BaseUrl.
  Engine::RoutineHandle Get1(const std::string& path, TextAction success, TextAction fail = {},
                             std::optional<StringMap> header = std::nullopt, int loop = 1, int timeout = 0);
  // A url-encoded form; one attempt.
  Engine::RoutineHandle Post(const std::string& url, const Engine::WebForm& form, TextAction success,
                             TextAction fail = {}, std::optional<StringMap> header = std::nullopt, int timeout = 0);
  // The map as a compact UTF-8 JSON object of strings; no map posts an empty body.
  Engine::RoutineHandle Post1(const std::string& path, const std::optional<StringMap>& form, TextAction success,
                              TextAction fail = {}, std::optional<StringMap> header = std::nullopt, int loop = 1,
                              int timeout = 0);
  Engine::RoutineHandle Post2(const std::string& path, const Engine::WebForm& form, TextAction success,
                              TextAction fail = {}, std::optional<StringMap> header = std::nullopt, int timeout = 0);
  Engine::RoutineHandle Post3(const std::string& path, const std::string& form, TextAction success,
                              TextAction fail = {}, std::optional<StringMap> header = std::nullopt, int loop = 1,
                              int timeout = 0);
  Engine::RoutineHandle Post4(const std::string& url, const std::string& form, TextAction success, TextAction fail = {},
                              std::optional<StringMap> header = std::nullopt, int loop = 1, int timeout = 0);
  Engine::RoutineHandle Post5(const std::string& path, std::vector<std::uint8_t> form, TextAction success,
                              TextAction fail = {}, std::optional<StringMap> header = std::nullopt, int loop = 1,
                              int timeout = 0);
  // No body, "Content-Type: text/json;charset=utf-8".
  void Put(const std::string& url, TextAction suc, TextAction fail = {}, int loop = 1, int timeout = 0);
  void Put1(const std::string& path, TextAction suc, TextAction fail = {}, int loop = 1, int timeout = 0);

  // The request routines behind the variants, not started; URLs are absolute
  // and the time-out already resolved.
  Engine::Routine GetRequest(std::string url, TextAction success, TextAction fail, std::optional<StringMap> header,
                             int loop, int timeout);
  Engine::Routine GetRequest(std::string url, BytesAction success, TextAction fail, std::optional<StringMap> header,
                             int loop, int timeout);
  Engine::Routine PostRequest(std::string url, const Engine::WebForm& form, TextAction success, TextAction fail,
                              std::optional<StringMap> header, int timeout);
  Engine::Routine PostRequest(std::string url, std::vector<std::uint8_t> body, TextAction success, TextAction fail,
                              std::optional<StringMap> header, int loop, int timeout);
  Engine::Routine PutRequest(std::string url, TextAction suc, TextAction fail, int loop, int timeout);

  // The remote picture loader, made on first use.
  ImageLoder& GetImageLoder();

  std::unique_ptr<ImageLoder> _imageLoder;

  // The largest reply body a request may receive; one that grows past it fails with a
  // text naming the limit, so a broken or hostile server cannot take the game's memory.
  // Read when a variant is called: a caller that needs another limit for one request
  // sets it around that call. 0 means the engine's default of 16 MiB.
  std::uint64_t MaxResponseBytes = Engine::WebRequestState::kDefaultMaxResponseBytes;

 private:
  struct Spec;
  using Deliver = std::function<void(const Engine::WebRequest&)>;
  friend class Engine::ServiceLocator;
  HttpManager();
  static Engine::Routine Attempts(std::shared_ptr<const Spec> spec, Deliver success, TextAction fail, int loop);
  static Engine::RoutineHandle Start(Engine::Routine routine);
  // Starts the routine `make` builds from wrapped callbacks, and tells the
  // time-out registry about it; either callback withdraws it from the registry.
  static Engine::RoutineHandle StartRegistered(int timeout, TextAction success, TextAction fail,
                                               const std::function<Engine::Routine(TextAction, TextAction)>& make);
};

}  // namespace ZembraFramework
