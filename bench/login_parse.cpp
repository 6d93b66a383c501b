// Cost of reading a login reply that carries a full online configuration into
// its records: the parse behind every login, on the main thread.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "sdk/core/records/login_repon.h"
#include "sdk/core/records/record_reader.h"
#include "tests/sdk/login_reply_sample.h"

namespace {

using namespace ZembraSDK::DataStruct;

void Parse(benchmark::State& state, const std::string& reply) {
  for (auto _ : state) {
    auto outcome = RecordFromText<LoginRepon>(reply);
    if (!outcome.Parsed()) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}

// The sample as written, indented.
void ParseFullLoginReply(benchmark::State& state) { Parse(state, ZembraSDK::Samples::FullLoginReply); }
BENCHMARK(ParseFullLoginReply)->Unit(benchmark::kMicrosecond);

// The same reply without whitespace, the way a backend serialises it.
void ParseFullLoginReplyCompact(benchmark::State& state) {
  Parse(state, nlohmann::json::parse(ZembraSDK::Samples::FullLoginReply).dump());
}
BENCHMARK(ParseFullLoginReplyCompact)->Unit(benchmark::kMicrosecond);

// A reply refused for a field of the wrong type deep inside: the failure path costs no more.
void ParseLoginReplyWithAWrongField(benchmark::State& state) {
  std::string reply = ZembraSDK::Samples::FullLoginReply;
  reply.replace(reply.find("\"tempADTop\": 120"), 16, "\"tempADTop\": \"x\"");
  for (auto _ : state) {
    auto outcome = RecordFromText<LoginRepon>(reply);
    if (outcome.status != ParseStatus::Failed) state.SkipWithError("the wrong field was accepted");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(ParseLoginReplyWithAWrongField)->Unit(benchmark::kMicrosecond);

}  // namespace
