#include "engine/net/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "engine/log/log.h"

namespace Engine {
namespace {

// One curl transfer of a request in flight.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  WebRequestState* state = nullptr;
  std::weak_ptr<WebRequestState> weak;
  curl_off_t contentLength = -1;
};

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  const size_t bytes = size * count;
  auto& received = t->state->data;
  received.insert(received.end(), reinterpret_cast<const std::uint8_t*>(data),
                  reinterpret_cast<const std::uint8_t*>(data) + bytes);
  t->state->downloadedBytes = received.size();
  if (t->contentLength < 0) curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t->contentLength);
  if (t->contentLength > 0)
    t->state->downloadProgress =
        std::min(1.0f, static_cast<float>(static_cast<double>(received.size()) / static_cast<double>(t->contentLength)));
  return bytes;
}

bool HasHeader(const WebRequestState& state, std::string_view name) {
  return std::any_of(state.headers.begin(), state.headers.end(), [&](const auto& h) {
    return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  });
}

curl_slist* BuildHeaders(const WebRequestState& state) {
  curl_slist* list = nullptr;
  auto add = [&](const std::string& line) {
    if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
  };
  for (const auto& [name, value] : state.headers)
    // "Name;" is curl's way to send a header with an empty value.
    add(value.empty() ? name + ";" : name + ": " + value);
  if (state.hasBody && !HasHeader(state, "Content-Type")) add("Content-Type: application/octet-stream");
  // No "Expect: 100-continue" round trip before larger bodies.
  if (state.hasBody) add("Expect:");
  return list;
}

void Configure(Transfer& t) {
  WebRequestState& s = *t.state;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (s.timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeout) * 1000L);
  if (s.hasBody) {
    // Never a null pointer: curl would then read the body from standard input.
    static const char kEmpty[] = "";
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.empty() ? kEmpty : reinterpret_cast<const char*>(s.body.data()));
    if (s.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, s.method.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  t.headers = BuildHeaders(s);
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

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
  if (code != CURLE_OK) s.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  if (s.result == WebRequestResult::Success && s.decodeTexture) {
    if (auto decoded = Texture2D::Decode(s.data)) {
      decoded->name = s.url;
      s.texture = std::make_shared<Texture2D>(std::move(*decoded));
    } else {
      s.result = WebRequestResult::DataProcessingError;
      s.error = "the response is not a PNG or JPEG picture";
    }
  }
  s.downloadProgress = 1;
}

}  // namespace

struct WebRequests::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<WebRequestState*, std::unique_ptr<Transfer>> transfers;

  void Release(WebRequestState& state) {
    auto it = transfers.find(&state);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    state.system = nullptr;
    transfers.erase(it);
  }
};

WebRequests::WebRequests() : impl(std::make_unique<Impl>()) {
  GlobalInit();
  impl->multi = curl_multi_init();
}

WebRequests::~WebRequests() {
  for (auto& [state, t] : impl->transfers) {
    curl_multi_remove_handle(impl->multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    state->system = nullptr;
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "the engine stopped";
  }
  impl->transfers.clear();
  if (impl->multi) curl_multi_cleanup(impl->multi);
}

void WebRequests::Start(const std::shared_ptr<WebRequestState>& state) {
  auto t = std::make_unique<Transfer>();
  t->state = state.get();
  t->weak = state;
  t->easy = impl->multi ? curl_easy_init() : nullptr;
  if (!t->easy) {
    state->isDone = true;
    state->result = WebRequestResult::ConnectionError;
    state->error = "the transport could not create a transfer";
    return;
  }
  Configure(*t);
  if (curl_multi_add_handle(impl->multi, t->easy) != CURLM_OK) {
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
  if (impl->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl->multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    WebRequestState& state = *t->state;
    Fill(state, message->data.result, *t);
    impl->Release(state);
    state.isDone = true;
  }
}

size_t WebRequests::InFlightCount() const { return impl->transfers.size(); }

std::vector<WebRequest> WebRequests::InFlight() const {
  std::vector<WebRequest> requests;
  for (const auto& [state, t] : impl->transfers)
    if (auto shared = t->weak.lock()) requests.push_back(WebRequest(std::move(shared)));
  return requests;
}

void WebRequests::WaitForActivity(int milliseconds) {
  if (impl->transfers.empty() || milliseconds <= 0) return;
  curl_multi_poll(impl->multi, nullptr, 0, milliseconds, nullptr);
}

}  // namespace Engine
