// Peak memory of replies that pass the limits, served over loopback: a 50 MB body
// through the framework's HTTP client, and a gzip bomb (256 MiB of zeros in about
// 254 KB) through the SDK's archive download. Each figure is the growth of the
// process's peak resident set during one request, in the counter
// "peak_rss_growth_MB"; the "raised" runs move the limits out of the way for
// comparison with a client that has none.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/web_requests.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/ecryption.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/gzip_of_zeros.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using ZembraFramework::Utility::Ecryption;

constexpr std::uint64_t kBody = 50'000'000;
constexpr std::uint64_t kBombExpanded = std::uint64_t{256} << 20;
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Lowers the recorded peak to what is resident now, so each request is measured on
// its own rather than against the benchmarks before it.
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

class ArchivePlatform : public ZembraSDK::ZBSDKBase {
 public:
  bool IsArchive() override { return true; }
};

struct Bench {
  Bench() {
    Engine::Log::SetStandardErrorSink(false);
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
    ZembraFramework::FrameworkConfig::BaseUrl = server.Url("/");
    ZembraFramework::GI::Init();
    server.AnswerFilled("/declared", kBody, 'x');
    server.AnswerFilled("/chunked", kBody, 'x', false);
  }
  ~Bench() {
    ZembraFramework::GI::Http().MaxResponseBytes = Engine::WebRequestState::kDefaultMaxResponseBytes;
    world.reset();
    server.Stop();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < deadline) {
      world->System<Engine::WebRequests>().WaitForActivity(5);
      world->Step();
    }
    return done();
  }
  // The SDK's platform with login data that makes the archive download run.
  void StartSdk() {
    auto* platform = world->CreateObject("ZembraSDK")->AddComponent<ArchivePlatform>();
    ZembraSDK::ZBSDKManager::Instance()._SDK = platform;
    ZembraSDK::DataStruct::LoginData login;
    login.archivesVersion = 3;
    platform->SetLoginData(login);
    ZembraSDK::SDKConfig::ArchivesChannel = 2;
  }

  Testing::TempDir data;
  Testing::LoopbackServer server{4};
  std::unique_ptr<Engine::World> world;
};

// Runs `request` once per iteration and reports the largest peak growth seen.
void MeasurePeak(benchmark::State& state, const std::function<bool()>& request) {
  long growth = 0;
  for (auto _ : state) {
    ResetPeakRss();
    const long before = PeakRssKiB();
    if (!request()) {
      state.SkipWithError("the request did not end the way it should");
      return;
    }
    growth = std::max(growth, PeakRssKiB() - before);
  }
  state.counters["peak_rss_growth_MB"] = static_cast<double>(growth) / 1024.0;
}

// A 50 MB reply to a GET of the framework's client. Arguments: whether the server
// declares the length, and the client's limit in MiB.
void BM_FiftyMegabyteReply(benchmark::State& state) {
  Bench bench;
  const bool declared = state.range(0) != 0;
  const auto limit = static_cast<std::uint64_t>(state.range(1)) * kMiB;
  auto& http = ZembraFramework::GI::Http();
  http.MaxResponseBytes = limit;
  const std::string url = bench.server.Url(declared ? "/declared" : "/chunked");
  MeasurePeak(state, [&] {
    bool succeeded = false;
    bool failed = false;
    http.Get(
        url, [&](const std::string& body) { succeeded = body.size() == kBody; },
        [&](const std::string& error) { failed = error.find("larger than the limit") != std::string::npos; },
        std::nullopt, 1, 60);
    if (!bench.PumpUntil([&] { return succeeded || failed; })) return false;
    return limit >= kBody ? succeeded : failed;
  });
  state.SetLabel(std::string(declared ? "length declared" : "chunked") + ", limit " + std::to_string(state.range(1)) +
                 " MiB");
}
BENCHMARK(BM_FiftyMegabyteReply)
    ->Args({1, 16})
    ->Args({0, 16})
    ->Args({0, 64})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The gzip bomb as the reply to the SDK's compressed archive download. Argument:
// the decompression limit in MiB.
void BM_GzipBombArchiveDownload(benchmark::State& state) {
  Bench bench;
  const std::string bomb = Testing::GzipOfZeros(kBombExpanded);
  bench.server.Answer("/mini/archives/mongoGetArchives", {200, bomb, "application/json"});
  bench.StartSdk();
  const std::size_t savedLimit = Ecryption::MaxDecompressedBytes;
  Ecryption::MaxDecompressedBytes = static_cast<std::size_t>(state.range(0)) * kMiB;
  MeasurePeak(state, [&] {
    Engine::Preferences::SetInt("Zb_DataVersion", 0);
    bool answered = false;
    bool failed = false;
    ZembraSDK::ArchivesManager::Instance().GetOnlineData(
        [&](ZembraSDK::ZembraSDKGetArchivesStatue status, const std::string&) {
          answered = true;
          failed = status == ZembraSDK::ZembraSDKGetArchivesStatue::FAIL;
        });
    return bench.PumpUntil([&] { return answered; }) && failed;
  });
  Ecryption::MaxDecompressedBytes = savedLimit;
  state.counters["reply_KB"] = static_cast<double>(bomb.size()) / 1000.0;
  state.SetLabel("decompression limit " + std::to_string(state.range(0)) + " MiB");
}
BENCHMARK(BM_GzipBombArchiveDownload)->Arg(16)->Arg(512)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
