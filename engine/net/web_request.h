#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/routines/routine.h"

namespace Engine {

class WebForm;
class WebRequests;

enum class WebRequestResult {
  InProgress,
  Success,
  // No usable response: refused, unreachable, closed early, aborted.
  ConnectionError,
  // The server answered with status 400 or above; the body is still kept.
  ProtocolError,
  // The response arrived but could not be processed (an undecodable picture).
  DataProcessingError,
  // The request's own time-out passed.
  TimedOut,
};

// What a request sends and, once done, what came back. Read through WebRequest.
struct WebRequestState {
  std::string url;
  std::string method = "GET";
  // Sent in this order, after the transport's own headers.
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
  bool hasBody = false;
  bool decodeTexture = false;
  // Seconds for the whole transfer; 0 waits as long as the transport allows.
  int timeout = 0;
  // A reply body that grows past this ends the transfer with ConnectionError and an
  // error naming the limit, so a hostile or broken server cannot exhaust memory.
  std::uint64_t maxResponseBytes = kDefaultMaxResponseBytes;
  static constexpr std::uint64_t kDefaultMaxResponseBytes = std::uint64_t{16} << 20;
  // Set when the transfer ended because the reply passed maxResponseBytes (`error` names the limit).
  bool overSizeLimit = false;

  bool isDone = false;
  WebRequestResult result = WebRequestResult::InProgress;
  // 0 until a status line arrived (and always for file URLs).
  long responseCode = 0;
  std::string error;
  std::uint64_t downloadedBytes = 0;
  // 0 to 1; stays 0 while the length is unknown, 1 once done.
  float downloadProgress = 0;
  std::vector<std::uint8_t> data;
  std::shared_ptr<Texture2D> texture;

  std::string Text() const { return std::string(data.begin(), data.end()); }

  WebRequestState() = default;
  WebRequestState(const WebRequestState&) = delete;
  WebRequestState& operator=(const WebRequestState&) = delete;
  // A transfer still in flight is cancelled.
  ~WebRequestState();

 private:
  friend class WebRequest;
  friend class WebRequests;
  bool sent = false;
  WebRequests* system = nullptr;  // set while the transfer is in flight
};

// A shared handle to one web request (copies refer to the same request). Build,
// set headers and time-out, then Send; the world's WebRequests system drives it
// each frame on the main thread. A routine waits for it with `co_await request`
// (which sends it first if needed). Abort and Dispose are safe at any time; the
// transfer is cancelled when the last handle goes.
//
// Supported URLs: http, https (certificates verified) and file.
class WebRequest {
 public:
  WebRequest() = default;

  static WebRequest Get(std::string url);
  // A GET whose body is decoded as a PNG or JPEG picture into `texture`.
  static WebRequest GetTexture(std::string url);
  // Raw bytes; "Content-Type: application/octet-stream" unless a header sets one.
  static WebRequest Post(std::string url, std::vector<std::uint8_t> body);
  static WebRequest Post(std::string url, const WebForm& form);
  static WebRequest Put(std::string url, std::vector<std::uint8_t> body = {});

  // Ignored once sent. A name or value holding a line break, or a name with ':'
  // or nothing in it, is refused with an error line.
  void SetRequestHeader(std::string name, std::string value);
  void SetTimeout(int seconds);
  // Ignored once sent; 0 keeps the default.
  void SetMaxResponseBytes(std::uint64_t bytes);
  // Starts the transfer; later calls do nothing.
  void Send();
  // Ends the transfer now; the request is done with ConnectionError.
  void Abort();
  // Aborts and drops the response data.
  void Dispose();

  explicit operator bool() const { return state != nullptr; }
  const WebRequestState* operator->() const { return state.get(); }
  const WebRequestState& operator*() const { return *state; }

  // Awaiting a request in a routine: resumes in the routine step of the frame
  // in which it finished.
  bool await_ready();
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}

 private:
  friend class WebRequests;
  explicit WebRequest(std::shared_ptr<WebRequestState> s) : state(std::move(s)) {}
  static WebRequest Make(std::string url, std::string method);
  std::shared_ptr<WebRequestState> state;
};

// Sends and returns the request, so a routine can write `co_await Send(request)`.
inline WebRequest Send(WebRequest request) {
  request.Send();
  return request;
}

}  // namespace Engine
