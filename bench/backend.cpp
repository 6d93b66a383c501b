// The backend stand-in under the load of a test run: analytics batches from
// 8 clients over keep-alive connections, each answered and stored. Next to it,
// a bare cpp-httplib server doing the same SQLite insert (one transaction per
// batch, the same journal settings) with no header checks, routing or
// request limits. Interleaved runs, five each; the median and p99 latency of
// each run, then the median of the runs. Target: median within 1.1x, p99 not
// worse than the bare server's.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "bench/side_by_side.h"
#include "tests/support/temp_dir.h"
#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;
constexpr int kBatches = 10000;
constexpr int kRounds = 5;
constexpr const char* kPath = "/app/events/batchOutputConsumeRecord";

const httplib::Headers kHeaders = {{"channel", "wx"},      {"platform", "1"},     {"umid", "bench-key"},
                                   {"uuid", "bench-uuid"}, {"device", "desktop"}, {"openid", "bench-open"},
                                   {"userTag", "t"},       {"miniPlatform", "1"}};

struct Latencies {
  double median = 0;
  double p99 = 0;
  int failures = 0;
  std::size_t count = 0;
};

// kBatches batches spread over kClients keep-alive clients.
Latencies SendBatches(int port) {
  std::vector<std::vector<double>> perClient(kClients);
  std::atomic<int> failures{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      // As curl does: headers and body written apart must not wait for delayed acknowledgements.
      client.set_tcp_nodelay(true);
      for (int i = c; i < kBatches; i += kClients) {
        const std::string body = R"([{"eventName":"level_end","level":)" + std::to_string(i) +
                                 R"(,"DataTime":"2026-12-23 12:00:00",)" +
                                 R"("gameversion":1,"type":"1","mode":"2","originNum":"1","num":"1"}])";
        const auto start = Clock::now();
        const auto result = client.Post(kPath, kHeaders, body, "application/json");
        perClient[static_cast<std::size_t>(c)].push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!result || result->status != 200) ++failures;
      }
    });
  for (auto& client : clients) client.join();
  std::vector<double> micros;
  for (const auto& times : perClient) micros.insert(micros.end(), times.begin(), times.end());
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], failures.load(), micros.size()};
}

Latencies StandIn() {
  Testing::TempDir data;
  Backend::BackendStore store(data.Path());
  Backend::BackendServer server(store, Backend::BackendConfig::Defaults(), Backend::Documents::Load(std::nullopt));
  const int port = server.Bind(0);
  std::thread listener([&] { server.Listen(); });
  const Latencies latencies = SendBatches(port);
  server.Stop();
  listener.join();
  return latencies;
}

// The request's SDK headers, as the stand-in keeps them beside each event.
nlohmann::json HeaderSet(const httplib::Request& request) {
  nlohmann::json set = nlohmann::json::object();
  for (const auto& [name, value] : kHeaders) set[name] = request.get_header_value(name);
  return set;
}

// The floor: cpp-httplib's own server and the same insert of each event line.
Latencies Bare() {
  Testing::TempDir data;
  sqlite3* db = nullptr;
  sqlite3_open((data.Path() / "bare.sqlite").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=10000;"
               "CREATE TABLE records(seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, line TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  std::mutex lock;
  httplib::Server server;
  server.Post(kPath, [&](const httplib::Request& request, httplib::Response& response) {
    const nlohmann::json events = nlohmann::json::parse(request.body, nullptr, false);
    std::vector<std::string> lines;
    if (events.is_array())
      for (const auto& event : events)
        lines.push_back(
            nlohmann::json{{"path", request.path.substr(1)}, {"headers", HeaderSet(request)}, {"body", event}}.dump());
    {
      std::lock_guard guard(lock);
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      sqlite3_stmt* insert = nullptr;
      sqlite3_prepare_v2(db, "INSERT INTO records(kind, line) VALUES('event', ?)", -1, &insert, nullptr);
      for (const std::string& line : lines) {
        sqlite3_bind_text(insert, 1, line.c_str(), static_cast<int>(line.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    response.set_content(R"({"code":200,"msg":"success"})", "application/json");
  });
  server.set_tcp_nodelay(true);
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  const Latencies latencies = SendBatches(port);
  server.stop();
  listener.join();
  sqlite3_close(db);
  return latencies;
}

void AnalyticsBatches(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> medians, p99s, bareMedians, bareP99s;
    for (int round = 0; round < kRounds; ++round) {
      const auto [project, bare] = SideBySide::InTurns(round, StandIn, Bare);
      if (project.failures > 0 || bare.failures > 0) {
        state.SkipWithError("some batches were not answered with success");
        return;
      }
      medians.push_back(project.median);
      p99s.push_back(project.p99);
      bareMedians.push_back(bare.median);
      bareP99s.push_back(bare.p99);
    }
    state.counters["batches"] = kBatches;
    state.counters["median_us"] = SideBySide::Median(medians);
    state.counters["bare_median_us"] = SideBySide::Median(bareMedians);
    state.counters["median_ratio"] = SideBySide::Median(medians) / SideBySide::Median(bareMedians);
    state.counters["p99_us"] = SideBySide::Median(p99s);
    state.counters["bare_p99_us"] = SideBySide::Median(bareP99s);
    state.counters["p99_ratio"] = SideBySide::Median(p99s) / SideBySide::Median(bareP99s);
  }
}
BENCHMARK(AnalyticsBatches)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
