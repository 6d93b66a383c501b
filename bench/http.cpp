// Main-thread cost of web requests driven through the framework's HTTP client
// against the loopback server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/web_requests.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kInFlight = 200;
// Kept within the server library's listen backlog of 5 (see the set-up above).
constexpr int kBatch = 4;

struct Bench {
  Bench() : server(kInFlight + 16) {
    Engine::Log::SetStandardErrorSink(false);  // lines are still built, just not printed
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    ZembraFramework::GI::Init();
    server.Answer("/ok", {200, "{\"code\":200,\"msg\":\"ok\"}"});
    server.Stall("/stall");
  }
  ~Bench() {
    world.reset();  // aborts what is still in flight
    server.Stop();
  }
  void PumpUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!done() && Clock::now() < deadline) {
      world->System<Engine::WebRequests>().WaitForActivity(5);
      world->Step();
    }
  }

  // Starts requests that the server holds until released. One connection at a
  // time: the server library listens with a backlog of 5, and a burst of
  // connects beyond it waits for the kernel's SYN retries.
  bool StallRequests(size_t count, const ZembraFramework::HttpManager::TextAction& done) {
    auto& http = ZembraFramework::GI::Http();
    for (size_t i = 1; i <= count; ++i) {
      http.Get(server.Url("/stall"), done, done, std::nullopt, 1, 60);
      PumpUntil([&] { return server.StalledCount() == i; });
    }
    return server.StalledCount() == count;
  }

  Testing::TempDir data;
  Testing::LoopbackServer server;
  std::unique_ptr<Engine::World> world;
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// One frame with nothing in flight: the baseline the other figure is compared with.
void BM_FrameIdle(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    const auto start = Clock::now();
    bench.world->Step();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_FrameIdle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame while 200 requests wait on a server that has not answered yet.
void BM_FrameWith200InFlight(benchmark::State& state) {
  Bench bench;
  if (!bench.StallRequests(kInFlight, {})) {
    state.SkipWithError("the requests did not all reach the server");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    bench.world->Step();
    state.SetIterationTime(Seconds(start));
  }
  state.counters["in_flight"] = static_cast<double>(bench.world->System<Engine::WebRequests>().InFlightCount());
  bench.server.ReleaseStalled();
}
BENCHMARK(BM_FrameWith200InFlight)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Main-thread time per completion: 200 answers already waiting in the sockets
// are read, parsed and handed to their callbacks in the frames that follow.
void BM_CompletionOf200Answers(benchmark::State& state) {
  Bench bench;
  int done = 0;
  const ZembraFramework::HttpManager::TextAction count = [&done](const std::string&) { ++done; };
  for (auto _ : state) {
    done = 0;
    if (!bench.StallRequests(kInFlight, count)) {
      state.SkipWithError("the requests did not all reach the server");
      return;
    }
    bench.server.ReleaseStalled();
    // Let every answer arrive before the timed frames.
    for (int i = 0; i < 200 && bench.server.StalledCount() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double busy = 0;
    int frames = 0;
    for (; frames < 1000 && done < static_cast<int>(kInFlight); ++frames) {
      const auto start = Clock::now();
      bench.world->Step();
      busy += Seconds(start);
    }
    if (done < static_cast<int>(kInFlight)) {
      state.SkipWithError("the answers were not all delivered");
      return;
    }
    state.counters["frames"] = frames;
    state.SetIterationTime(busy / kInFlight);
  }
}
BENCHMARK(BM_CompletionOf200Answers)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// Main-thread time per request from start to callback: starting it, the frames that move it
// on (transport work included) and its callback, over a batch of 4. Waiting
// for the server between frames is not counted. The reported time is per request.
void BM_CompletionCost(benchmark::State& state) {
  Bench bench;
  auto& http = ZembraFramework::GI::Http();
  const std::string url = bench.server.Url("/ok");
  double frames = 0;
  for (auto _ : state) {
    int done = 0;
    double busy = 0;
    auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i)
      http.Get(
          url, [&done](const std::string&) { ++done; }, [&done](const std::string&) { ++done; });
    busy += Seconds(start);
    for (int frame = 0; frame < 20000 && done < kBatch; ++frame) {
      bench.world->System<Engine::WebRequests>().WaitForActivity(5);
      start = Clock::now();
      bench.world->Step();
      busy += Seconds(start);
      ++frames;
    }
    if (done < kBatch) {
      state.SkipWithError("the batch did not complete");
      return;
    }
    state.SetIterationTime(busy / kBatch);
  }
  state.counters["frames_per_request"] = frames / (static_cast<double>(state.iterations()) * kBatch);
}
// Fixed iterations: the manual time is tiny beside the wall time spent waiting
// for the server, so an automatic count would run for minutes.
BENCHMARK(BM_CompletionCost)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
