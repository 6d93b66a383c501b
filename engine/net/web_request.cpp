/*
 * Builds requests and moves them through their states; the transfer itself belongs to WebRequests.
 * The factories fill a shared WebRequestState, the setters change it until `sent` is set, and Send
 * passes it to the current world's system. From then on `isDone` marks the end, whether the
 * system, a failed Send or Abort set it. Awaiting sends the request if needed and then watches
 * that same flag.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/web_form.h"
#include "engine/net/web_requests.h"
#include "engine/routines/routine_runner.h"

namespace Engine {
namespace {

// Headers are later written as "name: value" lines, so a line break in either part would start
// another header, and a NUL would cut the line short.
bool ValidHeader(const std::string& name, const std::string& value) {
  auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  if (name.empty() ||
      std::any_of(name.begin(), name.end(), [&](char c) { return breaksLine(c) || c == ':' || c == ' '; }))
    return false;
  return std::none_of(value.begin(), value.end(), breaksLine);
}

}  // namespace

WebRequestState::~WebRequestState() {
  // `system` is set only while a transfer is in flight; that transfer holds a raw pointer to this
  // state, so it has to go first.
  if (system) system->Cancel(*this);
}

WebRequest WebRequest::Make(std::string url, std::string method) {
  auto state = std::make_shared<WebRequestState>();
  state->url = std::move(url);
  state->method = std::move(method);
  return WebRequest(std::move(state));
}

WebRequest WebRequest::Get(std::string url) { return Make(std::move(url), "GET"); }

WebRequest WebRequest::GetTexture(std::string url) {
  WebRequest request = Make(std::move(url), "GET");
  request.state->decodeTexture = true;
  return request;
}

WebRequest WebRequest::Post(std::string url, std::vector<std::uint8_t> body) {
  WebRequest request = Make(std::move(url), "POST");
  request.state->body = std::move(body);
  request.state->hasBody = true;
  return request;
}

WebRequest WebRequest::Post(std::string url, const WebForm& form) {
  const std::string encoded = form.Encode();
  WebRequest request = Post(std::move(url), std::vector<std::uint8_t>(encoded.begin(), encoded.end()));
  request.state->headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

WebRequest WebRequest::Put(std::string url, std::vector<std::uint8_t> body) {
  WebRequest request = Make(std::move(url), "PUT");
  request.state->body = std::move(body);
  request.state->hasBody = true;
  return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!state || state->sent) return;
  if (!ValidHeader(name, value)) {
    Log::Error("WebRequest: refused a malformed request header for " + state->url);
    return;
  }
  // A caller's header replaces one the request set for itself (the form's content type).
  auto& headers = state->headers;
  // Header names match whatever their case: "content-type" replaces the form's "Content-Type"
  // rather than adding a second one.
  auto same = [&](const auto& h) {
    return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  if (auto it = std::find_if(headers.begin(), headers.end(), same); it != headers.end()) {
    it->second = std::move(value);
    return;
  }
  headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(int seconds) {
  if (state && !state->sent) state->timeout = std::max(0, seconds);
}

void WebRequest::SetMaxResponseBytes(std::uint64_t bytes) {
  if (state && !state->sent && bytes > 0) state->maxResponseBytes = bytes;
}

void WebRequest::Send() {
  if (!state || state->sent) return;
  // Set before the world check, so a request that fails here is finished and can't be sent again.
  state->sent = true;
  if (!World::Exists()) {
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "no engine world is running";
    return;
  }
  World::Current().System<WebRequests>().Start(state);
}

void WebRequest::Abort() {
  if (!state) return;
  // Also marks a request that was never sent, so a later Send can't start it.
  state->sent = true;
  if (state->system) state->system->Cancel(*state);
  // A request that already finished keeps its result and error.
  if (!state->isDone) {
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "Request aborted";
  }
}

void WebRequest::Dispose() {
  if (!state) return;
  Abort();
  state->data = {};
  state->texture.reset();
}

bool WebRequest::await_ready() {
  if (!state) return true;
  Send();
  // Already true when Send failed at once; the routine then carries on without suspending.
  return state->isDone;
}

void WebRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  // The condition holds its own reference to the state, so the request lives on while the routine
  // waits, even if the other handles go.
  h.promise().entry->wait = WaitCondition{[s = state] { return s->isDone; }};
}

}  // namespace Engine
