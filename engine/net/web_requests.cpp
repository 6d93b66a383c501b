/*
 * Runs web requests through one curl multi handle. Start turns a request into a Transfer and adds
 * it to that handle; curl then reports through OnSocket and OnTimer which sockets and which
 * deadline it needs. Poll hands curl the ready sockets and a due timer, during which OnBody
 * appends received bytes, and then reads the finished transfers, fills their state and releases
 * them. Requests to hosts that never resolve skip curl and fail at the next Poll. Settle repeats
 * Poll within a time bound and times out the transfers that remain.
 */
#include "engine/net/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/socket_watch.h"
#include "engine/net/web_reply.h"

namespace Engine {
namespace {

// One curl transfer of a request in flight.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  WebRequestState* state = nullptr;
  std::weak_ptr<WebRequestState> weak;
  // Stays -1 until curl knows the length, and throughout for a reply that declares none.
  curl_off_t contentLength = -1;
  bool overLimit = false;
};

// The host part of a URL, lower case, without a closing dot; empty when there is none.
std::string HostOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  char* part = nullptr;
  std::string host;
  // A URL that does not parse yields an empty host, which NeverResolves turns down, so the request
  // goes on to curl and fails with curl's own error.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

// Names under "invalid" are reserved never to resolve, so asking a resolver
// only adds its delay (seconds when it is slow) to the same failure.
bool NeverResolves(std::string_view host) {
  constexpr std::string_view kReserved = "invalid";
  if (host == kReserved) return true;
  // The character before the suffix must be a dot: "a.invalid" matches, while "notinvalid" is an
  // ordinary name.
  return host.size() > kReserved.size() && host.ends_with(kReserved) && host[host.size() - kReserved.size() - 1] == '.';
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  const size_t bytes = size * count;
  auto& received = t->state->data;
  // Checked before the bytes are stored, so data stays within the limit: at 90 of 100 bytes, a
  // block of 10 is taken and one of 11 ends the transfer.
  if (received.size() + bytes > t->state->maxResponseBytes) {
    // Returning less than was handed over makes curl end the transfer.
    t->overLimit = true;
    return 0;
  }
  received.insert(received.end(), reinterpret_cast<const std::uint8_t*>(data),
                  reinterpret_cast<const std::uint8_t*>(data) + bytes);
  t->state->downloadedBytes = received.size();
  if (t->contentLength < 0) curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t->contentLength);
  if (t->contentLength > 0)
    t->state->downloadProgress = std::min(
        1.0f, static_cast<float>(static_cast<double>(received.size()) / static_cast<double>(t->contentLength)));
  return bytes;
}

curl_slist* BuildHeaders(const WebRequestState& state) {
  curl_slist* list = nullptr;
  auto add = [&](const std::string& line) {
    // curl_slist_append returns null on failure and leaves the list as it was; keeping the old
    // head avoids losing the earlier headers.
    if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
  };
  for (const auto& [name, value] : state.headers)
    // "Name;" is curl's way to send a header with an empty value.
    add(value.empty() ? name + ";" : name + ": " + value);
  if (state.hasBody && !HasRequestHeader(state, "Content-Type")) add("Content-Type: application/octet-stream");
  // No "Expect: 100-continue" round trip before larger bodies.
  if (state.hasBody) add("Expect:");
  return list;
}

void Configure(Transfer& t) {
  WebRequestState& s = *t.state;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
  // Poll reads this pointer back from a finished handle to find the Transfer, so t must keep its
  // address until the handle is removed.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A caller may ask for a file URL, but a server must not redirect to one.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxResponseBytes));
  if (s.timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeout) * 1000L);
  if (s.hasBody) {
    // Never a null pointer: curl would then read the body from standard input.
    static const char kEmpty[] = "";
    // The size is given explicitly so a body containing zero bytes is not cut short. curl does not
    // copy POSTFIELDS, so the body must stay unchanged while the transfer runs.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.empty() ? kEmpty : reinterpret_cast<const char*>(s.body.data()));
    // POSTFIELDS makes the request a POST; for other methods only the verb is replaced and the
    // body goes out the same way.
    if (s.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, s.method.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  t.headers = BuildHeaders(s);
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Turns curl's outcome into a result. Transport failures are judged before the status, so a reply
// with status 200 that breaks off halfway is a ConnectionError, while a complete 404 is a
// ProtocolError and keeps its body.
void Fill(WebRequestState& s, CURLcode code, const Transfer& t) {
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &s.responseCode);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    s.result = WebRequestResult::TimedOut;
  } else if (code != CURLE_OK) {
    s.result = WebRequestResult::ConnectionError;
  } else if (s.responseCode >= 400) {
    s.result = WebRequestResult::ProtocolError;
    s.error = "HTTP/1.1 " + std::to_string(s.responseCode);
  } else {
    s.result = WebRequestResult::Success;
  }
  // The buffer has the more detailed text but may be empty; the general text for the code then
  // stands in.
  if (code != CURLE_OK) s.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  // A declared length past the limit is refused by curl before any of the body is read.
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) FailOverLimit(s);
  FinishReply(s);
}

}  // namespace

constexpr int kSettleSliceMs = 5;

struct WebRequests::Impl {
  CURLM* multi = nullptr;
  // Only sockets with something to do are handed to curl, so a frame costs the
  // same with one or hundreds of transfers waiting.
  SocketWatch sockets;
  // When curl next wants to be called even without socket activity; empty when it asked for no
  // timer.
  std::optional<std::chrono::steady_clock::time_point> timerDue;
  // Each Transfer sits on the heap because curl holds its address, which must survive a rehash of
  // the map.
  std::unordered_map<WebRequestState*, std::unique_ptr<Transfer>> transfers;
  // Requests to names that never resolve, failed at the next poll as a lookup would fail.
  std::vector<std::weak_ptr<WebRequestState>> unresolvable;
  // Finished handles, reset and kept: making a fresh one costs more than the rest of a completion.
  std::vector<CURL*> spare;
  static constexpr size_t kSpareLimit = 256;

  CURL* Acquire() {
    if (spare.empty()) return curl_easy_init();
    CURL* easy = spare.back();
    spare.pop_back();
    return easy;
  }
  // The handle must already be out of the multi handle. The reset drops its options, among them
  // the pointers to the old Transfer and header list.
  void Recycle(CURL* easy) {
    if (spare.size() < kSpareLimit) {
      curl_easy_reset(easy);
      spare.push_back(easy);
    } else {
      curl_easy_cleanup(easy);
    }
  }

  void FailUnresolvable() {
    for (const std::weak_ptr<WebRequestState>& weak : unresolvable) {
      const std::shared_ptr<WebRequestState> state = weak.lock();
      if (!state || state->isDone) continue;
      state->system = nullptr;
      state->result = WebRequestResult::ConnectionError;
      state->error = "Could not resolve host: " + HostOf(state->url);
      FinishReply(*state);
      state->isDone = true;
    }
    unresolvable.clear();
  }

  void Release(WebRequestState& state) {
    // Entries whose request is gone are dropped along the way, as their weak pointer no longer
    // locks.
    std::erase_if(unresolvable, [&](const std::weak_ptr<WebRequestState>& weak) {
      const auto held = weak.lock();
      return !held || held.get() == &state;
    });
    auto it = transfers.find(&state);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    // The handle leaves the multi handle before it is reset, and the header list, which curl does
    // not copy, is freed only when no handle points at it. The map entry goes last because t
    // refers into it.
    curl_multi_remove_handle(multi, t.easy);
    Recycle(t.easy);
    curl_slist_free_all(t.headers);
    state.system = nullptr;
    transfers.erase(it);
  }
};

namespace {

// curl calls this when its interest in a socket changes; the context is Impl::sockets.
// CURL_POLL_INOUT watches for both reading and writing.
int OnSocket(CURL*, curl_socket_t socket, int what, void* context, void*) {
  SocketWatch& sockets = *static_cast<SocketWatch*>(context);
  if (what == CURL_POLL_REMOVE) {
    sockets.Forget(socket);
  } else {
    sockets.Watch(socket, what == CURL_POLL_IN || what == CURL_POLL_INOUT,
                  what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
  }
  return 0;
}

// Only records the deadline, as curl must not be called again from inside its callback; Poll acts
// on it. A negative value cancels the timer, and 0 makes it due at the next Poll.
int OnTimer(CURLM*, long milliseconds, void* context) {
  auto& due = *static_cast<std::optional<std::chrono::steady_clock::time_point>*>(context);
  if (milliseconds < 0) {
    due.reset();
  } else {
    due = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  }
  return 0;
}

}  // namespace

WebRequests::WebRequests() : impl(std::make_unique<Impl>()) {
  GlobalInit();
  // multi stays null on this path, and Start then fails each request that would need curl.
  if (!impl->sockets.Valid()) {
    Log::Error("WebRequests: no socket watch could be created; requests will fail");
    return;
  }
  impl->multi = curl_multi_init();
  if (!impl->multi) return;
  curl_multi_setopt(impl->multi, CURLMOPT_SOCKETFUNCTION, OnSocket);
  curl_multi_setopt(impl->multi, CURLMOPT_SOCKETDATA, &impl->sockets);
  curl_multi_setopt(impl->multi, CURLMOPT_TIMERFUNCTION, OnTimer);
  curl_multi_setopt(impl->multi, CURLMOPT_TIMERDATA, &impl->timerDue);
}

WebRequests::~WebRequests() {
  const auto stop = [](WebRequestState& state) {
    state.system = nullptr;
    state.isDone = true;
    state.result = WebRequestResult::ConnectionError;
    state.error = "the engine stopped";
  };
  for (auto& [state, t] : impl->transfers) {
    // Easy handles are taken out and cleaned up before the multi handle that held them, the order
    // curl asks for.
    curl_multi_remove_handle(impl->multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    stop(*state);
  }
  impl->transfers.clear();
  for (const std::weak_ptr<WebRequestState>& weak : impl->unresolvable)
    if (const auto state = weak.lock(); state && !state->isDone) stop(*state);
  for (CURL* easy : impl->spare) curl_easy_cleanup(easy);
  if (impl->multi) curl_multi_cleanup(impl->multi);
}

void WebRequests::Start(const std::shared_ptr<WebRequestState>& state) {
  if (NeverResolves(HostOf(state->url))) {
    state->system = this;
    impl->unresolvable.push_back(state);
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->state = state.get();
  t->weak = state;
  t->easy = impl->multi ? impl->Acquire() : nullptr;
  if (!t->easy) {
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "the transport could not create a transfer";
    return;
  }
  Configure(*t);
  if (curl_multi_add_handle(impl->multi, t->easy) != CURLM_OK) {
    // The handle never joined the multi handle and has no map entry, so Release could not find it;
    // it is cleaned up here.
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "the transport refused the transfer";
    return;
  }
  state->system = this;
  impl->transfers.emplace(state.get(), std::move(t));
}

void WebRequests::Cancel(WebRequestState& state) { impl->Release(state); }

void WebRequests::Poll() {
  if (!impl->unresolvable.empty()) impl->FailUnresolvable();
  if (impl->transfers.empty()) return;
  int running = 0;
  // The list belongs to the socket watch and is overwritten by its next Wait. curl's callbacks run
  // inside this loop and may call Watch and Forget, which leave the list alone, but nothing here
  // may Wait.
  for (const SocketWatch::Ready& r : impl->sockets.Wait(0)) {
    const int flags =
        (r.readable ? CURL_CSELECT_IN : 0) | (r.writable ? CURL_CSELECT_OUT : 0) | (r.failed ? CURL_CSELECT_ERR : 0);
    curl_multi_socket_action(impl->multi, r.socket, flags, &running);
  }
  if (impl->timerDue && *impl->timerDue <= std::chrono::steady_clock::now()) {
    // Cleared before the call, because curl may set its next timer through OnTimer meanwhile, and
    // clearing afterwards would lose that one.
    impl->timerDue.reset();
    curl_multi_socket_action(impl->multi, CURL_SOCKET_TIMEOUT, 0, &running);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    WebRequestState& state = *t->state;
    // The result is read before Release, since removing the handle from the multi handle
    // invalidates the message.
    Fill(state, message->data.result, *t);
    impl->Release(state);
    state.isDone = true;
  }
}

size_t WebRequests::InFlightCount() const { return impl->transfers.size() + impl->unresolvable.size(); }

std::vector<WebRequest> WebRequests::InFlight() const {
  std::vector<WebRequest> requests;
  // The map does not keep a request alive; one whose last handle is already gone is left out.
  for (const auto& [state, t] : impl->transfers)
    if (auto shared = t->weak.lock()) requests.push_back(WebRequest(std::move(shared)));
  for (const std::weak_ptr<WebRequestState>& weak : impl->unresolvable)
    if (auto shared = weak.lock()) requests.push_back(WebRequest(std::move(shared)));
  return requests;
}

void WebRequests::WaitForActivity(int milliseconds) {
  if (impl->transfers.empty() || milliseconds <= 0) return;
  if (impl->timerDue) {
    // Rounded up so the wait does not end just before the timer is due: with 2.3 ms left and 10
    // allowed, it waits 3. An overdue timer gives 0 and no wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*impl->timerDue - std::chrono::steady_clock::now());
    milliseconds = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, milliseconds));
  }
  // Ignoring the list loses nothing: the watch is level-triggered, so the next Poll is told of
  // sockets that are still ready.
  if (milliseconds > 0) impl->sockets.Wait(milliseconds);
}

void WebRequests::Settle(int boundMilliseconds) {
  // A bound of 0 or less still gives one Poll; transfers unfinished after it are timed out.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, boundMilliseconds));
  for (Poll(); !impl->transfers.empty(); Poll()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Short waits: curl's resolver thread does not wake the socket watch when it is done.
    WaitForActivity(static_cast<int>(std::min<std::int64_t>(left.count(), kSettleSliceMs)));
  }
  // Collected first, because Release erases from the map being walked.
  std::vector<WebRequestState*> hung;
  for (const auto& [state, t] : impl->transfers) hung.push_back(state);
  for (WebRequestState* state : hung) {
    impl->Release(*state);
    state->result = WebRequestResult::TimedOut;
    state->error = "the transfer did not finish within " + std::to_string(boundMilliseconds) + " ms";
    // The result is not Success, so no picture is decoded; the call only marks the download
    // complete.
    FinishReply(*state);
    state->isDone = true;
  }
}

}  // namespace Engine
