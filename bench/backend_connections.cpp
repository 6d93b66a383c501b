// The backend stand-in under hostile and crowded clients, over loopback: an
// ordinary client among 200 connections that are held open (idle, or stopped
// halfway through a request), and 1,000 keep-alive clients at once. Each run
// sends a fixed number of requests and ends by itself.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

const httplib::Headers kHeaders = {{"channel", "wx"},      {"platform", "1"},     {"umid", "bench-key"},
                                   {"uuid", "bench-uuid"}, {"device", "desktop"}, {"openid", "bench-open"},
                                   {"userTag", "t"},       {"miniPlatform", "1"}};
const std::string kEvent = R"([{"eventName":"level_end","level":1,"type":"1"}])";

// The server in this process, listening until the end of the scope.
struct RunningServer {
  Testing::TempDir data;
  Backend::BackendStore store{data.Path()};
  Backend::BackendServer server{store, Backend::BackendConfig::Defaults(), Backend::Documents::Load(std::nullopt)};
  int port = server.Bind(0);
  std::thread listener{[this] { server.Listen(); }};
  ~RunningServer() {
    server.Stop();
    listener.join();
  }
};

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(benchmark::State& state, std::vector<double> millis, int failures) {
  std::sort(millis.begin(), millis.end());
  state.counters["answered"] = static_cast<double>(millis.size());
  state.counters["failed"] = failures;
  if (millis.empty()) return;
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
  state.counters["max_ms"] = millis.back();
}

// 200 connections held: a third idle, a third stopped inside the request line,
// a third stopped inside the headers. An ordinary client sends 300 requests.
void OrdinaryClientAmongSlowConnections(benchmark::State& state) {
  RunningServer running;
  std::vector<int> held;
  for (int i = 0; i < 200; ++i) {
    const int fd = Connect(running.port);
    if (fd < 0) continue;
    if (i % 3 == 1) ::send(fd, "POST /app/events/batchOut", 25, MSG_NOSIGNAL);
    if (i % 3 == 2) ::send(fd, "POST /mini/login/login HTTP/1.1\r\nHost: x\r\nchannel: wx\r\n", 55, MSG_NOSIGNAL);
    held.push_back(fd);
  }
  state.counters["held"] = static_cast<double>(held.size());
  std::vector<double> millis;
  int failures = 0;
  for (auto _ : state) {
    httplib::Client client("127.0.0.1", running.port);
    client.set_read_timeout(2, 0);
    for (int i = 0; i < 300; ++i) {
      const auto start = Clock::now();
      const auto result = client.Post("/app/events/batchOutputConsumeRecord", kHeaders, kEvent, "application/json");
      if (result && result->status == 200)
        millis.push_back(Millis(Clock::now() - start));
      else
        ++failures;
    }
  }
  for (const int fd : held) ::close(fd);
  Report(state, millis, failures);
}
BENCHMARK(OrdinaryClientAmongSlowConnections)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 1,000 clients connect at once, each keeping its connection for 3 requests.
void ThousandKeepAliveClients(benchmark::State& state) {
  constexpr int kClients = 1000;
  constexpr int kRequests = 3;
  RunningServer running;
  std::vector<std::vector<double>> perClient(kClients);
  std::atomic<int> failures{0};
  for (auto _ : state) {
    std::atomic<int> ready{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", running.port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(10, 0);
        ++ready;
        // Every client starts together, so that all 1,000 connections are open at once.
        while (ready.load() < kClients) std::this_thread::yield();
        for (int i = 0; i < kRequests; ++i) {
          const auto start = Clock::now();
          const auto result = client.Post("/app/events/batchOutputConsumeRecord", kHeaders, kEvent, "application/json");
          if (result && result->status == 200)
            perClient[static_cast<std::size_t>(c)].push_back(Millis(Clock::now() - start));
          else
            ++failures;
        }
      });
    for (auto& client : clients) client.join();
  }
  std::vector<double> millis;
  for (const auto& times : perClient) millis.insert(millis.end(), times.begin(), times.end());
  Report(state, millis, failures.load());
}
BENCHMARK(ThousandKeepAliveClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
