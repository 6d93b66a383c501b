/*
 * Turns the request variants into routines that send a web request, wait for it and call back with
 * the reply. A variant fills in the default time-out and, for a path, the base URL; a request
 * routine then packs the data into a shared Spec and an adapter that picks text or bytes from the
 * reply. Attempts does the sending for all of them, and repeats a failed request by awaiting
 * itself with a lower count. Start hands the routine to CoroutineManager. Get1 and Post1 go
 * through StartRegistered, which also enters the request in the time-out registry.
 */
#include "framework/net/http_manager.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "framework/assets/image_loder.h"
#include "framework/core/framework_config.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/timing/wx_time_out.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"

namespace ZembraFramework {

using Utility::Debug;

// What one request sends, shared by all its attempts.
struct HttpManager::Spec {
  enum class Kind { Get, PostForm, PostBytes, Put } kind;
  std::string url;
  Engine::WebForm form;
  std::vector<std::uint8_t> body;
  std::optional<StringMap> header;
  int timeout = 0;
  // False for form posts alone, which then fail after their first attempt whatever the count.
  bool retries = true;
  // Copied from MaxResponseBytes when the routine is built, so a later change to that field leaves
  // this request and its retries alone.
  std::uint64_t maxResponseBytes = 0;
};

namespace {

int ResolveTimeout(int timeout) { return timeout <= 0 ? FrameworkConfig::HttpTimeout : timeout; }

// Plain joining: no slash is added or removed between the two parts.
std::string BaseUrl(const std::string& path) { return FrameworkConfig::BaseUrl + path; }

std::vector<std::uint8_t> Utf8(const std::string& text) { return {text.begin(), text.end()}; }

// The ordered object keeps the entries in the order given. A repeated key keeps its first place
// and takes the last value: b=1, a=2, b=3 gives {"b":"3","a":"2"}.
std::string ToJson(const HttpManager::StringMap& map) {
  // Starts as an object because a default-constructed value would print null for an empty map.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map) object[key] = value;
  // Invalid UTF-8 becomes U+FFFD instead of throwing.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

HttpManager& HttpManager::Instance() { return Engine::ServiceLocator::Current().Get<HttpManager>(); }

namespace {

// The body is read in place: a 16 MiB reply is not copied just to log its start.
std::string LoggedBody(const Engine::WebRequestState& request) {
  if (!Engine::Log::Enabled()) return {};
  return Utility::LogExcerpt(std::string_view(reinterpret_cast<const char*>(request.data.data()), request.data.size()));
}

// What the caller's fail hears: the body, or why there is none when the limit cut it off.
std::string FailureText(const Engine::WebRequestState& request) {
  return request.overSizeLimit ? request.error : request.Text();
}

}  // namespace

HttpManager::HttpManager() { Debug::LogFM("HttpManager init"); }

// Defined here, where ImageLoder is a complete type; the header has just a forward declaration,
// with which the unique_ptr could not delete it.
HttpManager::~HttpManager() = default;

// The manager owns the loader; the reference stays good until _imageLoder is reset or the manager
// goes.
ImageLoder& HttpManager::GetImageLoder() {
  if (!_imageLoder) _imageLoder = std::make_unique<ImageLoder>();
  return *_imageLoder;
}

// With no world there is no runner: the routine is dropped, neither callback runs and the handle
// is none.
Engine::RoutineHandle HttpManager::Start(Engine::Routine routine) {
  return CoroutineManager::Instance().StartCoroutine(std::move(routine));
}

// Takes its arguments by value, since a reference could dangle once the routine is suspended.
// `loop` counts this attempt too: 3 becomes 2 and then 1, both of which allow a retry, and the
// third attempt reaches 0 and reports failure. With 0 or less the first attempt still runs, and
// its failure is final.
Engine::Routine HttpManager::Attempts(std::shared_ptr<const Spec> spec, Deliver success, TextAction fail, int loop) {
  loop -= 1;
  Engine::WebRequest request;
  switch (spec->kind) {
    case Spec::Kind::Get:
      request = Engine::WebRequest::Get(spec->url);
      break;
    case Spec::Kind::PostForm:
      request = Engine::WebRequest::Post(spec->url, spec->form);
      break;
    case Spec::Kind::PostBytes:
      request = Engine::WebRequest::Post(spec->url, spec->body);
      break;
    case Spec::Kind::Put:
      request = Engine::WebRequest::Put(spec->url);
      // Put sets its header here; the loop over the Spec's headers below leaves it out.
      request.SetRequestHeader("Content-Type", "text/json;charset=utf-8");
      break;
  }
  // Applies to this attempt alone: three attempts at 10 seconds can take about 30 in all.
  request.SetTimeout(spec->timeout);
  request.SetMaxResponseBytes(spec->maxResponseBytes);
  if (spec->header && spec->kind != Spec::Kind::Put)
    for (const auto& [name, value] : *spec->header) request.SetRequestHeader(name, value);

  // Suspends the routine until the request has ended; the result and data read below are not ready
  // before this.
  co_await request;

  if (spec->kind == Spec::Kind::Get) {
    if (Engine::Log::Enabled() && spec->header)
      Debug::LogFM("HttpManager.Get.url = " + spec->url + " header:" + ToJson(*spec->header));
    // `loop` is already lowered here, so it shows the attempts left: the first of 3 logs 2.
    Debug::LogFM("HttpManager.Get.done = " + spec->url + " result:" + LoggedBody(*request) +
                 " loop = " + std::to_string(loop));
  } else {
    if (Engine::Log::Enabled() && spec->header && spec->kind != Spec::Kind::Put)
      Debug::LogFM("HttpManager.Get.url = " + spec->url + " header:" + ToJson(*spec->header));
    Debug::LogFM("HttpManager.Post.done = " + spec->url + " result:" + LoggedBody(*request));
  }

  // Success ends the chain even with no callback given. A failure with attempts left is not
  // reported to `fail`, which hears just the last one.
  if (request->result == Engine::WebRequestResult::Success) {
    if (success) success(request);
  } else if (spec->retries && loop > 0) {
    // The next attempt runs nested, at once; its outcome is this call's outcome.
    co_await Attempts(spec, success, fail, loop);
  } else if (fail) {
    fail(FailureText(*request));
  }
  // Comes after the callbacks, which read the reply through this request. When a retry ran, the
  // failed request is kept until the retry is over.
  request.Dispose();
}

// ---------------------------------------------------------------- request routines

Engine::Routine HttpManager::GetRequest(std::string url, TextAction success, TextAction fail,
                                        std::optional<StringMap> header, int loop, int timeout) {
  // The Spec is filled during the call itself, not when the routine first runs, and that is when
  // MaxResponseBytes is read.
  auto spec = std::make_shared<Spec>(
      Spec{Spec::Kind::Get, std::move(url), {}, {}, std::move(header), timeout, true, MaxResponseBytes});
  Deliver deliver;
  // An empty success must stay an empty Deliver, because Attempts tests for that. Wrapping it
  // would give a non-empty function that throws bad_function_call when it runs.
  if (success) deliver = [success](const Engine::WebRequest& r) { success(r->Text()); };
  return Attempts(std::move(spec), std::move(deliver), std::move(fail), loop);
}

Engine::Routine HttpManager::GetRequest(std::string url, BytesAction success, TextAction fail,
                                        std::optional<StringMap> header, int loop, int timeout) {
  auto spec = std::make_shared<Spec>(
      Spec{Spec::Kind::Get, std::move(url), {}, {}, std::move(header), timeout, true, MaxResponseBytes});
  Deliver deliver;
  // Hands over the request's own buffer by reference; a callback that keeps the bytes must copy
  // them.
  if (success) deliver = [success](const Engine::WebRequest& r) { success(r->data); };
  return Attempts(std::move(spec), std::move(deliver), std::move(fail), loop);
}

Engine::Routine HttpManager::PostRequest(std::string url, const Engine::WebForm& form, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int timeout) {
  // The form is copied into the Spec, so the caller's may go out of scope at once.
  auto spec = std::make_shared<Spec>(
      Spec{Spec::Kind::PostForm, std::move(url), form, {}, std::move(header), timeout, false, MaxResponseBytes});
  Deliver deliver;
  if (success) deliver = [success](const Engine::WebRequest& r) { success(r->Text()); };
  return Attempts(std::move(spec), std::move(deliver), std::move(fail), 1);
}

Engine::Routine HttpManager::PostRequest(std::string url, std::vector<std::uint8_t> body, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int loop, int timeout) {
  // Retries send the same bytes from the Spec, so a server may receive the body more than once.
  auto spec = std::make_shared<Spec>(Spec{
      Spec::Kind::PostBytes, std::move(url), {}, std::move(body), std::move(header), timeout, true, MaxResponseBytes});
  Deliver deliver;
  if (success) deliver = [success](const Engine::WebRequest& r) { success(r->Text()); };
  return Attempts(std::move(spec), std::move(deliver), std::move(fail), loop);
}

Engine::Routine HttpManager::PutRequest(std::string url, TextAction suc, TextAction fail, int loop, int timeout) {
  auto spec = std::make_shared<Spec>(
      Spec{Spec::Kind::Put, std::move(url), {}, {}, std::nullopt, timeout, true, MaxResponseBytes});
  Deliver deliver;
  if (suc) deliver = [suc](const Engine::WebRequest& r) { suc(r->Text()); };
  return Attempts(std::move(spec), std::move(deliver), std::move(fail), loop);
}

// ---------------------------------------------------------------- variants

Engine::RoutineHandle HttpManager::Get(const std::string& url, TextAction success, TextAction fail,
                                       std::optional<StringMap> header, int loop, int timeout) {
  return Start(GetRequest(url, std::move(success), std::move(fail), std::move(header), loop, ResolveTimeout(timeout)));
}

Engine::RoutineHandle HttpManager::Get(const std::string& url, BytesAction success, TextAction fail,
                                       std::optional<StringMap> header, int loop, int timeout) {
  return Start(GetRequest(url, std::move(success), std::move(fail), std::move(header), loop, ResolveTimeout(timeout)));
}

Engine::RoutineHandle HttpManager::Get1(const std::string& path, TextAction success, TextAction fail,
                                        std::optional<StringMap> header, int loop, int timeout) {
  const int resolved = ResolveTimeout(timeout);
  // The lambda may capture by reference and move from `header` because StartRegistered calls it
  // once, before returning.
  return StartRegistered(resolved, std::move(success), std::move(fail), [&](TextAction onSuccess, TextAction onFail) {
    return GetRequest(BaseUrl(path), std::move(onSuccess), std::move(onFail), std::move(header), loop, resolved);
  });
}

// The inert time-out registry is still told about the request, as it expects.
Engine::RoutineHandle HttpManager::StartRegistered(int timeout, TextAction success, TextAction fail,
                                                   const std::function<Engine::Routine(TextAction, TextAction)>& make) {
  // The callbacks need the handle before the routine exists, so they share one object that is
  // filled in when Start returns.
  auto handle = std::make_shared<Engine::RoutineHandle>();
  TextAction onSuccess = [handle, success](const std::string& text) {
    // Withdrawn first, so this comes before any code of the caller runs.
    WXTimeOut::CancelTimeOut(*handle);
    if (success) success(text);
  };
  TextAction onFail = [handle, fail](const std::string& text) {
    WXTimeOut::CancelTimeOut(*handle);
    if (fail) fail(text);
  };
  *handle = Start(make(onSuccess, onFail));
  WXTimeOut::TimeOut(static_cast<float>(timeout), *handle, onFail);
  return *handle;
}

Engine::RoutineHandle HttpManager::Post(const std::string& url, const Engine::WebForm& form, TextAction success,
                                        TextAction fail, std::optional<StringMap> header, int timeout) {
  return Start(PostRequest(url, form, std::move(success), std::move(fail), std::move(header), ResolveTimeout(timeout)));
}

Engine::RoutineHandle HttpManager::Post1(const std::string& path, const std::optional<StringMap>& form,
                                         TextAction success, TextAction fail, std::optional<StringMap> header, int loop,
                                         int timeout) {
  const int resolved = ResolveTimeout(timeout);
  // No map gives zero bytes, while an empty map gives the two bytes {}.
  std::vector<std::uint8_t> body = form ? Utf8(ToJson(*form)) : std::vector<std::uint8_t>{};
  return StartRegistered(resolved, std::move(success), std::move(fail), [&](TextAction onSuccess, TextAction onFail) {
    return PostRequest(BaseUrl(path), std::move(body), std::move(onSuccess), std::move(onFail), std::move(header), loop,
                       resolved);
  });
}

Engine::RoutineHandle HttpManager::Post2(const std::string& path, const Engine::WebForm& form, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int timeout) {
  // Passes `timeout` on as it came, since Post resolves it.
  return Post(BaseUrl(path), form, std::move(success), std::move(fail), std::move(header), timeout);
}

// Sends the string's bytes as they are, with no JSON encoding or form escaping.
Engine::RoutineHandle HttpManager::Post3(const std::string& path, const std::string& form, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int loop, int timeout) {
  return Start(PostRequest(BaseUrl(path), Utf8(form), std::move(success), std::move(fail), std::move(header), loop,
                           ResolveTimeout(timeout)));
}

Engine::RoutineHandle HttpManager::Post4(const std::string& url, const std::string& form, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int loop, int timeout) {
  return Start(PostRequest(url, Utf8(form), std::move(success), std::move(fail), std::move(header), loop,
                           ResolveTimeout(timeout)));
}

Engine::RoutineHandle HttpManager::Post5(const std::string& path, std::vector<std::uint8_t> form, TextAction success,
                                         TextAction fail, std::optional<StringMap> header, int loop, int timeout) {
  return Start(PostRequest(BaseUrl(path), std::move(form), std::move(success), std::move(fail), std::move(header), loop,
                           ResolveTimeout(timeout)));
}

// The handle is dropped, so a caller cannot stop a put once it is started.
void HttpManager::Put(const std::string& url, TextAction suc, TextAction fail, int loop, int timeout) {
  (void)Start(PutRequest(url, std::move(suc), std::move(fail), loop, ResolveTimeout(timeout)));
}

void HttpManager::Put1(const std::string& path, TextAction suc, TextAction fail, int loop, int timeout) {
  Put(BaseUrl(path), std::move(suc), std::move(fail), loop, timeout);
}

}  // namespace ZembraFramework
