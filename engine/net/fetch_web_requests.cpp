// The browser build's transport behind WebRequests: emscripten's fetch API.
// The browser calls back between frames; the callbacks only note the outcome,
// and Poll finishes the requests in the frame's network step, as on the desktop.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/web_reply.h"
#include "engine/net/web_requests.h"

namespace Engine {
namespace {

// One browser transfer of a request in flight.
struct Transfer {
  // The key in Impl::transfers, also handed to the browser as userData, so a late callback looks
  // its transfer up instead of following a pointer that may be gone.
  std::uint32_t id = 0;
  WebRequestState* state = nullptr;
  std::weak_ptr<WebRequestState> weak;
  // Null before emscripten_fetch has returned and again once a callback has finished the transfer;
  // Release and the destructor close only a non-null one.
  emscripten_fetch_t* fetch = nullptr;
  // The header array the browser reads: name, value, ..., null.
  std::vector<std::string> headerText;
  std::vector<const char*> headerPointers;
  double startedMs = 0;
  bool finished = false;
  bool overLimit = false;
  bool failed = false;
  unsigned short status = 0;
  std::vector<std::uint8_t> data;
};

void BuildHeaders(Transfer& t) {
  const WebRequestState& s = *t.state;
  for (const auto& [name, value] : s.headers) {
    t.headerText.push_back(name);
    t.headerText.push_back(value);
  }
  if (s.hasBody && !HasRequestHeader(s, "Content-Type")) {
    t.headerText.emplace_back("Content-Type");
    t.headerText.emplace_back("application/octet-stream");
  }
  // Pointers are taken only after every string is in place, since a growing vector moves its
  // strings and would leave earlier pointers dangling.
  for (const std::string& text : t.headerText) t.headerPointers.push_back(text.c_str());
  t.headerPointers.push_back(nullptr);
}

void Fill(WebRequestState& s, const Transfer& t) {
  s.responseCode = t.status;
  // The size check comes first because OnProgress ends a transfer without noting a status, and the
  // 0 left there would read as an unreachable server.
  if (t.overLimit) {
    FailOverLimit(s);
  } else if (t.status == 0) {
    // The browser hides why (CORS refusal, offline, refused connection); all are no usable response.
    const double elapsed = emscripten_get_now() - t.startedMs;
    // Ending within 50 ms of the deadline counts as a time-out: with a timeout of 2, a failure at
    // 1950 ms is TimedOut and one at 1900 ms a ConnectionError.
    if (s.timeout > 0 && elapsed + 50 >= s.timeout * 1000.0) {
      s.result = WebRequestResult::TimedOut;
      s.error = "the request timed out after " + std::to_string(s.timeout) + " s";
    } else {
      s.result = WebRequestResult::ConnectionError;
      s.error = "the browser could not reach " + s.url;
    }
  } else if (t.status >= 400) {
    s.result = WebRequestResult::ProtocolError;
    s.error = "HTTP/1.1 " + std::to_string(t.status);
  } else {
    s.result = WebRequestResult::Success;
  }
  // A 404 keeps its body; an over-limit reply or one without a status has none to hand over.
  if (!t.overLimit && t.status != 0) {
    s.data = t.data;
    s.downloadedBytes = s.data.size();
  }
  FinishReply(s);
}

}  // namespace

struct WebRequests::Impl {
  std::uint32_t nextId = 1;
  std::unordered_map<std::uint32_t, std::unique_ptr<Transfer>> transfers;
  std::unordered_map<WebRequestState*, std::uint32_t> byState;

  // The callbacks are static and get no Impl, so they reach it here; the newest WebRequests takes
  // the slot.
  static Impl*& Live() {
    static Impl* live = nullptr;
    return live;
  }

  static Transfer* Find(emscripten_fetch_t* fetch) {
    Impl* impl = Live();
    if (!impl) return nullptr;
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(fetch->userData));
    auto it = impl->transfers.find(id);
    return it == impl->transfers.end() ? nullptr : it->second.get();
  }

  // The browser is done with the fetch; what it brought is copied before the handle is closed.
  static void Done(emscripten_fetch_t* fetch, bool failed) {
    Transfer* t = Find(fetch);
    if (!t) {
      emscripten_fetch_close(fetch);
      return;
    }
    t->failed = failed;
    t->status = fetch->status;
    // A reply exactly at the limit passes; past it, the body is not copied at all.
    if (fetch->numBytes > t->state->maxResponseBytes) t->overLimit = true;
    if (!t->overLimit && fetch->data && fetch->numBytes > 0)
      t->data.assign(reinterpret_cast<const std::uint8_t*>(fetch->data),
                     reinterpret_cast<const std::uint8_t*>(fetch->data) + fetch->numBytes);
    t->finished = true;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
  }

  static void OnSuccess(emscripten_fetch_t* fetch) { Done(fetch, false); }
  static void OnError(emscripten_fetch_t* fetch) { Done(fetch, true); }

  // A declared or received length past the limit ends the transfer at once.
  static void OnProgress(emscripten_fetch_t* fetch) {
    Transfer* t = Find(fetch);
    if (!t) return;
    const std::uint64_t limit = t->state->maxResponseBytes;
    // The larger of the declared total and the bytes so far is held against the limit: with a
    // limit of 100 and a declared 500, the transfer ends before 100 bytes have to arrive.
    const std::uint64_t seen = std::max<std::uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    // totalBytes is 0 while the length is unknown, and the progress then stays as it was.
    if (fetch->totalBytes > 0)
      t->state->downloadProgress =
          std::min(1.0f, static_cast<float>(static_cast<double>(fetch->dataOffset + fetch->numBytes) /
                                            static_cast<double>(fetch->totalBytes)));
    t->state->downloadedBytes = fetch->dataOffset + fetch->numBytes;
    if (seen <= limit) return;
    t->overLimit = true;
    t->finished = true;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
  }

  // Drops a request's transfer without touching its result; a request that has none is left alone,
  // so a second cancel does nothing.
  void Release(WebRequestState& state) {
    auto it = byState.find(&state);
    if (it == byState.end()) return;
    auto t = transfers.find(it->second);
    if (t != transfers.end()) {
      if (t->second->fetch) emscripten_fetch_close(t->second->fetch);
      transfers.erase(t);
    }
    byState.erase(it);
    state.system = nullptr;
  }
};

WebRequests::WebRequests() : impl(std::make_unique<Impl>()) { Impl::Live() = impl.get(); }

WebRequests::~WebRequests() {
  for (auto& [id, t] : impl->transfers) {
    if (t->fetch) emscripten_fetch_close(t->fetch);
    WebRequestState* state = t->state;
    state->system = nullptr;
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "the engine stopped";
  }
  impl->transfers.clear();
  // A newer WebRequests may hold the slot by now, and its entry must stay.
  if (Impl::Live() == impl.get()) Impl::Live() = nullptr;
}

void WebRequests::Start(const std::shared_ptr<WebRequestState>& state) {
  WebRequestState& s = *state;
  if (s.url.rfind("file:", 0) == 0) {
    // A page cannot read the visitor's files.
    s.isDone = true;
    s.result = WebRequestResult::ConnectionError;
    s.error = "file URLs are not reachable from a browser";
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->id = impl->nextId++;
  t->state = state.get();
  t->weak = state;
  BuildHeaders(*t);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // The init call zeroed the struct, so copying at most one byte less than the field keeps the
  // method terminated.
  std::strncpy(attr.requestMethod, s.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = Impl::OnSuccess;
  attr.onerror = Impl::OnError;
  attr.onprogress = Impl::OnProgress;
  attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(t->id));
  attr.timeoutMSecs = s.timeout > 0 ? static_cast<unsigned long>(s.timeout) * 1000UL : 0;
  attr.requestHeaders = t->headerPointers.data();
  if (s.hasBody) {
    static const char kEmpty[] = "";
    // data() of an empty vector may be null, so an empty body gets a pointer of its own with size
    // 0.
    attr.requestData = s.body.empty() ? kEmpty : reinterpret_cast<const char*>(s.body.data());
    attr.requestDataSize = s.body.size();
  }
  t->startedMs = emscripten_get_now();
  Transfer& transfer = *t;
  const std::uint32_t id = t->id;
  // Both maps are filled before the fetch starts, because a callback may come at once and must
  // find the transfer by its id. The unique_ptr keeps the Transfer at one address when the map
  // grows.
  impl->transfers.emplace(id, std::move(t));
  impl->byState[state.get()] = id;
  state->system = this;
  // The browser may call back before this returns (a refused URL); then the transfer is already finished.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, s.url.c_str());
  // The map is asked first, since the reference is only good while the entry exists. A finished
  // transfer must not get the handle back, as Done has already closed it.
  if (impl->transfers.count(id) && !transfer.finished) transfer.fetch = fetch;
}

void WebRequests::Cancel(WebRequestState& state) { impl->Release(state); }

void WebRequests::Poll() {
  std::vector<std::uint32_t> done;
  for (const auto& [id, t] : impl->transfers)
    if (t->finished) done.push_back(id);
  // The map's order is arbitrary; ascending ids finish the requests in the order they were
  // started.
  std::sort(done.begin(), done.end());
  for (std::uint32_t id : done) {
    auto it = impl->transfers.find(id);
    WebRequestState& state = *it->second->state;
    Fill(state, *it->second);
    impl->byState.erase(&state);
    impl->transfers.erase(it);
    state.system = nullptr;
    // Set last, when the result is filled in and the transfer is gone.
    state.isDone = true;
  }
}

size_t WebRequests::InFlightCount() const { return impl->transfers.size(); }

std::vector<WebRequest> WebRequests::InFlight() const {
  std::vector<WebRequest> requests;
  for (const auto& [id, t] : impl->transfers)
    if (auto shared = t->weak.lock()) requests.push_back(WebRequest(std::move(shared)));
  return requests;
}

// A page cannot block for the network: replies arrive only once the frame has returned to the browser.
void WebRequests::WaitForActivity(int) {}
// Returns at once whatever the bound, leaving unfinished transfers in flight for a later Poll.
void WebRequests::Settle(int) {}

}  // namespace Engine
