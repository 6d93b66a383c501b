// The backend stand-in under the load of a test run: analytics batches from
// 8 clients over keep-alive connections, each answered and stored.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;
// The total over all clients: 10,000 / 8 gives each 1,250 requests.
constexpr int kBatches = 10000;

const httplib::Headers kHeaders = {{"channel", "wx"},      {"platform", "1"},     {"umid", "bench-key"},
                                   {"uuid", "bench-uuid"}, {"device", "desktop"}, {"openid", "bench-open"},
                                   {"userTag", "t"},       {"miniPlatform", "1"}};

void AnalyticsBatches(benchmark::State& state) {
  Testing::TempDir data;
  Backend::BackendStore store(data.Path());
  Backend::BackendServer server(store, Backend::BackendConfig::Defaults(), Backend::Documents::Load(std::nullopt));
  // Port 0 lets the system pick a free one; the number must be known before the clients are built.
  const int port = server.Bind(0);
  std::thread listener([&] { server.Listen(); });

  std::vector<double> micros;
  for (auto _ : state) {
    // Each client appends to its own list, so the timings need no lock; only the failure count is
    // shared, hence atomic.
    std::vector<std::vector<double>> perClient(kClients);
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        // As curl does: headers and body written apart must not wait for delayed acknowledgements.
        client.set_tcp_nodelay(true);
        // Clients take turns by stride, so no level number is sent twice: client 3 sends 3, 11, 19
        // and so on up to 9995.
        for (int i = c; i < kBatches; i += kClients) {
          const std::string body = R"([{"eventName":"level_end","level":)" + std::to_string(i) +
                                   R"(,"DataTime":"2026-12-23 12:00:00",)" +
                                   R"("gameversion":1,"type":"1","mode":"2","originNum":"1","num":"1"}])";
          // The clock starts after the body is built, so only the round trip is measured.
          const auto start = Clock::now();
          const auto result = client.Post("/app/events/batchOutputConsumeRecord", kHeaders, body, "application/json");
          perClient[static_cast<std::size_t>(c)].push_back(
              std::chrono::duration<double, std::micro>(Clock::now() - start).count());
          // The result is empty when no response came back, so it is tested before the status is
          // read. Failed requests still leave a timing.
          if (!result || result->status != 200) ++failures;
        }
      });
    // The lists may be merged only once every client has finished writing.
    for (auto& client : clients) client.join();
    if (failures > 0) state.SkipWithError("some batches were not answered with success");
    micros.clear();
    for (const auto& times : perClient) micros.insert(micros.end(), times.begin(), times.end());
  }
  // Stopping comes first so that Listen can return; joining before it would wait forever.
  server.Stop();
  listener.join();

  // The percentiles are read by position, so the order matters: with 10,000 timings the median is
  // at index 5000 and the 99th percentile at 9900.
  std::sort(micros.begin(), micros.end());
  state.counters["batches"] = static_cast<double>(micros.size());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
// One iteration is already the whole load. Real time is used because the work happens on other
// threads.
BENCHMARK(AnalyticsBatches)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
