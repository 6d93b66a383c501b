#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/net/web_request.h"

namespace Engine {

// The world's web transfers, on one libcurl multi handle. Polled once per frame
// before routines resume, never blocking; completions only set request state,
// so no caller code runs inside the poll.
class WebRequests : public WorldSystem {
 public:
  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  void BeforeRoutines() override { Poll(); }
  // Moves every transfer on and finishes those that completed.
  void Poll();
  size_t InFlightCount() const;
  std::vector<WebRequest> InFlight() const;
  // Blocks for up to `milliseconds` until a transfer has something to do (tests
  // and tools stepping frames faster than the network); returns at once when
  // nothing is in flight.
  void WaitForActivity(int milliseconds);
  // Blocks until every transfer in flight has finished, so a reply comes a
  // fixed number of frames after its request however busy the machine is
  // (headless runs). A transfer still going after `boundMilliseconds` fails as
  // timed out, as a hung one would on its own time-out.
  void Settle(int boundMilliseconds);

 private:
  friend class WebRequest;
  friend struct WebRequestState;
  void Start(const std::shared_ptr<WebRequestState>& state);
  void Cancel(WebRequestState& state);

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
