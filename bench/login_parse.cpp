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

// A reply with a field of the wrong type deep inside: the field keeps its initial value
// with a warning naming it and the rest reads; that path costs no more than a clean parse.
void ParseLoginReplyWithAWrongField(benchmark::State& state) {
  std::string reply = ZembraSDK::Samples::FullLoginReply;
  reply.replace(reply.find("\"tempADTop\": 120"), 16, "\"tempADTop\": \"x\"");
  for (auto _ : state) {
    auto outcome = RecordFromText<LoginRepon>(reply);
    const bool keptInitial = outcome.Parsed() && outcome.value.data && outcome.value.data->gameConfig &&
                             outcome.value.data->gameConfig->opSpotNew &&
                             outcome.value.data->gameConfig->opSpotNew->tempADTop == 0;
    if (!keptInitial) state.SkipWithError("the reply with a wrongly typed field did not read around it");
    if (outcome.warnings.size() != 1 || outcome.warnings[0].find("tempADTop") == std::string::npos)
      state.SkipWithError("the wrongly typed field was not named in a warning");
    benchmark::DoNotOptimize(outcome);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(ParseLoginReplyWithAWrongField)->Unit(benchmark::kMicrosecond);

}  // namespace
