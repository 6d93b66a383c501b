/*
 * Exercises the HTTP client end to end against a loopback server: retries, time-outs, cancelling,
 * bodies, headers, logging and the reply size limit. A typical test prepares an answer on the
 * server, starts a request with the callbacks of an Outcome, steps frames until one of them has
 * fired, and then compares the delivered text, the request the server saw and the log lines.
 * Nothing completes without stepping, so a check placed before the wait would see no result. The
 * server's request list and counters grow throughout a test, which is why loops over cases read
 * the newest entry or a difference.
 */
#include "framework/net/http_manager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_requests.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/utility/log_excerpt.h"
#include "tests/framework/http_fixture.h"

namespace ZembraFramework {
namespace {

using StringMap = HttpManager::StringMap;

// Records what one call delivered.
struct Outcome {
  std::vector<std::string> successes;
  std::vector<std::string> failures;
  // Counts successes and failures together, so a wait on it ends whichever way the request goes
  // and the test can then check which list was filled.
  size_t Calls() const { return successes.size() + failures.size(); }
  // The returned callback writes through this, so the Outcome has to stay in place until its
  // request has finished or been stopped.
  HttpManager::TextAction Success() {
    return [this](const std::string& s) { successes.push_back(s); };
  }
  HttpManager::TextAction Fail() {
    return [this](const std::string& s) { failures.push_back(s); };
  }
};

class HttpManagerTest : public HttpFixture {};

TEST_F(HttpManagerTest, EveryAttemptIsLoggedAndOnlyTheLastFailureIsReported) {
  server.Answer("/missing", {404, "{\"code\":404,\"msg\":\"nope\"}"});
  // Nothing answers at this URL, so the failure has no reply body and the expected text is empty.
  const std::string refused = Testing::RefusedUrl("/gone");
  const struct {
    const char* name;
    std::string url;
    int loop;
    // The loop value logged after each attempt, already reduced by one. A retry follows only while
    // it is above zero: 3 gives 2, 1, 0, while 0 gives -1 and stops after one attempt. The list's
    // length is therefore the number of attempts.
    std::vector<int> remaining;
    std::string body;
  } cases[] = {
      {"three attempts", server.Url("/missing"), 3, {2, 1, 0}, "{\"code\":404,\"msg\":\"nope\"}"},
      {"one attempt", server.Url("/missing"), 1, {0}, "{\"code\":404,\"msg\":\"nope\"}"},
      {"zero means one", server.Url("/missing"), 0, {-1}, "{\"code\":404,\"msg\":\"nope\"}"},
      {"negative means one", server.Url("/missing"), -2, {-3}, "{\"code\":404,\"msg\":\"nope\"}"},
      {"refused connection", refused, 2, {1, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // The server's count carries over from earlier cases, so each case is measured as a
    // difference.
    const size_t before = server.RequestCount("/missing");
    Outcome outcome;
    GI::Http().Get(c.url, outcome.Success(), outcome.Fail(), std::nullopt, c.loop);
    ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
    // Spare frames let an unwanted extra attempt or a second callback show up before the checks.
    Step(5);
    EXPECT_TRUE(outcome.successes.empty());
    EXPECT_EQ(outcome.failures, std::vector<std::string>{c.body});
    std::vector<std::string> expected;
    for (int left : c.remaining)
      expected.push_back("ZBFM.HttpManager.Get.done = " + c.url + " result:" + c.body +
                         " loop = " + std::to_string(left));
    EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.done"), expected);
    // The refused URL never reaches this server, so its attempts can be counted only from the log.
    if (c.url == server.Url("/missing")) {
      EXPECT_EQ(server.RequestCount("/missing") - before, c.remaining.size());
    }
  }
}

TEST_F(HttpManagerTest, ASuccessfulRetryCallsOnlySuccessOnce) {
  int served = 0;
  server.Answer(
      "/flaky",
      std::function<Testing::LoopbackServer::Reply(
          const Testing::LoopbackServer::Received&)>([&served](const auto&) -> Testing::LoopbackServer::Reply {
        // Requests one and two get 503 and the third gets 200, so the last of the three allowed
        // attempts succeeds.
        return ++served < 3 ? Testing::LoopbackServer::Reply{503, "busy"} : Testing::LoopbackServer::Reply{200, "fine"};
      }));
  Outcome outcome;
  // Get1 takes a path relative to the base URL: "flaky" becomes the server's "/flaky", as the
  // logged URL below confirms.
  GI::Http().Get1("flaky", outcome.Success(), outcome.Fail(), std::nullopt, 3);
  ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
  Step(5);
  EXPECT_EQ(outcome.successes, std::vector<std::string>{"fine"});
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.done").back(),
            "ZBFM.HttpManager.Get.done = " + server.Url("/flaky") + " result:fine loop = 0");
}

TEST_F(HttpManagerTest, EachAttemptHasItsOwnTimeOut) {
  server.Stall("/slow");
  Outcome outcome;
  // The last two arguments are two attempts and a time-out of 1. Both attempts run into it, so the
  // wait gets 800 frames instead of the usual 600.
  GI::Http().Get(server.Url("/slow"), outcome.Success(), outcome.Fail(), std::nullopt, 2, 1);
  ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }, 800));
  // A timed-out attempt has no body, and the two time-outs together still give a single failure
  // call.
  EXPECT_EQ(outcome.failures, std::vector<std::string>{""});
  EXPECT_EQ(server.RequestCount("/slow"), 2u);
  EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.done"),
            (std::vector<std::string>{"ZBFM.HttpManager.Get.done = " + server.Url("/slow") + " result: loop = 1",
                                      "ZBFM.HttpManager.Get.done = " + server.Url("/slow") + " result: loop = 0"}));
}

TEST_F(HttpManagerTest, TimeOutZeroTakesTheFrameworkDefault) {
  server.Stall("/slow");
  // The default differs from the explicit 3 and 2 used below, so a request that took its time-out
  // from the wrong place would show.
  FrameworkConfig::HttpTimeout = 7;
  auto& http = GI::Http();
  const std::string url = server.Url("/slow");
  // Get accepts a text or a bytes callback, so the empty one is typed to pick the overload. The
  // stalled path keeps each request open long enough to be inspected.
  const struct {
    const char* name;
    std::function<void()> call;
    int expected;
  } cases[] = {
      {"get default", [&] { http.Get(url, HttpManager::TextAction{}, {}, std::nullopt, 1, 0); }, 7},
      {"get explicit", [&] { http.Get(url, HttpManager::TextAction{}, {}, std::nullopt, 1, 3); }, 3},
      {"post1 default", [&] { http.Post1("slow", std::nullopt, {}, {}, std::nullopt, 1, 0); }, 7},
      {"post form explicit", [&] { http.Post(url, Engine::WebForm{}, {}, {}, std::nullopt, 2); }, 2},
      {"put default", [&] { http.Put(url, {}); }, 7},
  };
  auto& requests = world->System<Engine::WebRequests>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // The request is in flight as soon as the call returns, so its time-out can be read without
    // stepping.
    const auto running = requests.InFlight();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0]->timeout, c.expected);
    // The request is ended and a frame stepped before the next case, which again expects exactly
    // one in flight.
    for (auto r : running) r.Abort();
    Step();
  }
}

TEST_F(HttpManagerTest, StoppingARequestMeansNoCallbackEver) {
  server.Stall("/held", {200, "late"});
  // Both requests go to the same held URL. The kept one proves that the reply really was released,
  // without which the silence of the stopped one would mean nothing.
  Outcome stopped, kept;
  Engine::RoutineHandle handle = GI::Http().Get(server.Url("/held"), stopped.Success(), stopped.Fail());
  GI::Http().Get(server.Url("/held"), kept.Success(), kept.Fail());
  // Both requests must have reached the server before one is stopped; otherwise the test would
  // cancel a request that was never sent.
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 2; }));
  GI::GCoroutine().Stop(handle);
  Step();
  server.ReleaseStalled();
  ASSERT_TRUE(StepUntil([&] { return kept.Calls() > 0; }));
  // The kept request may finish first, so further frames give a late callback of the stopped one
  // time to appear.
  Step(30);
  EXPECT_EQ(kept.successes, std::vector<std::string>{"late"});
  EXPECT_EQ(stopped.Calls(), 0u);
}

TEST_F(HttpManagerTest, Post1SendsTheMapAsCompactJsonByteForByte) {
  server.Answer("/save", {200, "{\"code\":200}"});
  const struct {
    const char* name;
    // No map and an empty map differ: the first sends an empty body, the second sends "{}".
    std::optional<StringMap> form;
    // The exact bytes expected on the wire. Entries keep the map's order, so b stays before a, and
    // the invalid byte FF is replaced by U+FFFD, which is EF BF BD in UTF-8.
    std::string body;
  } cases[] = {
      {"no map", std::nullopt, ""},
      {"empty map", StringMap{}, "{}"},
      {"one entry", StringMap{{"a", "1"}}, "{\"a\":\"1\"}"},
      {"map order kept", StringMap{{"b", "2"}, {"a", "1"}}, "{\"b\":\"2\",\"a\":\"1\"}"},
      {"escapes and UTF-8", StringMap{{"q", "say \"hi\"\n"}, {"\xC3\xBC", "\xC3\x9F"}},
       "{\"q\":\"say \\\"hi\\\"\\n\",\"\xC3\xBC\":\"\xC3\x9F\"}"},
      {"broken UTF-8 replaced", StringMap{{"k", "a\xFF"}}, "{\"k\":\"a\xEF\xBF\xBD\"}"},
  };
  const StringMap header{{"Content-Type", "application/json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    GI::Http().Post1("save", c.form, outcome.Success(), outcome.Fail(), header);
    ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
    EXPECT_EQ(outcome.successes, std::vector<std::string>{"{\"code\":200}"});
    // Each case is waited for before the next begins, so the newest request belongs to this case.
    const auto seen = server.Requests().back();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
  }
}

TEST_F(HttpManagerTest, EveryPostVariantSendsItsBodyUnchanged) {
  server.Answer("/in", {200, "ok"});
  Engine::WebForm form;
  // The space shows which encoding is used: it must arrive as %20, not as a plus sign.
  form.AddField("user", "a b");
  form.AddField("n", "1");
  // The zero byte would cut off a C string, and FF and 80 are not valid UTF-8, so handling this
  // body as text would change it.
  const std::vector<std::uint8_t> raw{0, 0xFF, 'z', 0x80, '\n'};
  auto& http = GI::Http();
  // The relative variants are given "in", which resolves to this same URL, so one expected log
  // line fits all the cases.
  const std::string absolute = server.Url("/in");
  const struct {
    const char* name;
    std::function<void(Outcome&)> call;
    std::string body;
    std::string contentType;
  } cases[] = {
      {"Post form", [&](Outcome& o) { http.Post(absolute, form, o.Success(), o.Fail()); }, "user=a%20b&n=1",
       "application/x-www-form-urlencoded"},
      {"Post2 form", [&](Outcome& o) { http.Post2("in", form, o.Success(), o.Fail()); }, "user=a%20b&n=1",
       "application/x-www-form-urlencoded"},
      {"Post3 text", [&](Outcome& o) { http.Post3("in", "h\xC3\xA9llo", o.Success(), o.Fail()); }, "h\xC3\xA9llo",
       "application/octet-stream"},
      {"Post4 text",
       [&](Outcome& o) {
         // The header given here decides the content type. The Post3 case passes none and its text
         // goes out as application/octet-stream.
         http.Post4(absolute, "[1,2]", o.Success(), o.Fail(), StringMap{{"Content-Type", "application/json"}});
       },
       "[1,2]", "application/json"},
      {"Post5 bytes", [&](Outcome& o) { http.Post5("in", raw, o.Success(), o.Fail()); },
       std::string(raw.begin(), raw.end()), "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves only this case's lines in the log, so exactly one "Post.done" line can be expected
    // below.
    log.Clear();
    Outcome outcome;
    c.call(outcome);
    ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
    EXPECT_EQ(outcome.successes, std::vector<std::string>{"ok"});
    const auto seen = server.Requests().back();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.Header("Content-Type"), c.contentType);
    EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Post.done"),
              std::vector<std::string>{"ZBFM.HttpManager.Post.done = " + absolute + " result:ok"});
  }
}

TEST_F(HttpManagerTest, PutSendsNoBodyAndItsOwnContentType) {
  server.Answer("/put", {200, "stored"});
  // The absolute and the relative form must produce the same request, so both go through the same
  // checks.
  for (bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "Put1" : "Put");
    Outcome outcome;
    if (relative)
      GI::Http().Put1("put", outcome.Success(), outcome.Fail());
    else
      GI::Http().Put(server.Url("/put"), outcome.Success(), outcome.Fail());
    ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
    EXPECT_EQ(outcome.successes, std::vector<std::string>{"stored"});
    const auto seen = server.Requests().back();
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.Header("Content-Type"), "text/json;charset=utf-8");
  }
}

TEST_F(HttpManagerTest, AHeaderMapIsSentInOrderAndLoggedAsJson) {
  server.Answer("/h", {200, "ok"});
  // The names are deliberately not in alphabetical order: a sorting map would log X-Alpha first
  // and fail the JSON comparison below.
  const StringMap header{{"X-Zeta", "1"}, {"X-Alpha", "two words"}};
  Outcome withHeader, without;
  GI::Http().Get(server.Url("/h"), withHeader.Success(), withHeader.Fail(), header);
  ASSERT_TRUE(StepUntil([&] { return withHeader.Calls() > 0; }));
  const auto seen = server.Requests().back();
  EXPECT_EQ(seen.Header("X-Zeta"), "1");
  EXPECT_EQ(seen.Header("X-Alpha"), "two words");
  EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.url"),
            std::vector<std::string>{"ZBFM.HttpManager.Get.url = " + server.Url("/h") +
                                     " header:{\"X-Zeta\":\"1\",\"X-Alpha\":\"two words\"}"});

  GI::Http().Get(server.Url("/h"), without.Success(), without.Fail());
  ASSERT_TRUE(StepUntil([&] { return without.Calls() > 0; }));
  // The count stays at the one line from the first request, because the URL line is logged only
  // when a header map is given.
  EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.url").size(), 1u);
}

TEST_F(HttpManagerTest, WithTheEngineLogOffRequestsStillComplete) {
  server.Answer("/quiet", {200, "ok"});
  Engine::Log::SetEnabled(false);
  Outcome outcome;
  GI::Http().Get(server.Url("/quiet"), outcome.Success(), outcome.Fail(), StringMap{{"A", "1"}});
  // The result is kept and asserted only after the log is back on. A failing ASSERT leaves the
  // test at once and would otherwise leave logging off.
  const bool finished = StepUntil([&] { return outcome.Calls() > 0; });
  Engine::Log::SetEnabled(true);
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.successes, std::vector<std::string>{"ok"});
  EXPECT_TRUE(LinesStartingWith("ZBFM.HttpManager.Get").empty());
}

TEST_F(HttpManagerTest, TheByteVariantDeliversTheBodyUnchanged) {
  // The length is passed explicitly because the text starts with a zero byte and would otherwise
  // be read as empty.
  const std::string binary("\x00\x01\xFE\xFF", 4);
  server.Answer("/bin", {200, binary, "application/octet-stream"});
  std::vector<std::vector<std::uint8_t>> received;
  GI::Http().Get(server.Url("/bin"),
                 HttpManager::BytesAction([&](const std::vector<std::uint8_t>& b) { received.push_back(b); }));
  ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, (std::vector<std::vector<std::uint8_t>>{{0x00, 0x01, 0xFE, 0xFF}}));
}

TEST_F(HttpManagerTest, RequestsContinueAcrossASceneLoad) {
  assets.Write("Scenes/Next.scene", R"({"objects": [{"name": "Thing"}]})");
  server.Stall("/long", {200, "after the load"});
  Outcome outcome;
  GI::Http().Get(server.Url("/long"), outcome.Success(), outcome.Fail());
  // Waits until the server holds the request, so that the scene load happens while it is in
  // flight.
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  world->LoadScene("Next");
  Step();
  // Shows that the new scene really is in place before the reply is released.
  ASSERT_NE(world->Find("Thing"), nullptr);
  server.ReleaseStalled();
  ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
  EXPECT_EQ(outcome.successes, std::vector<std::string>{"after the load"});
}

TEST_F(HttpManagerTest, TheReplyLimitIsASettingThatEveryVariantCarries) {
  server.AnswerFilled("/sized", 2000, 'b');
  // The last argument turns off the declared length, so the limit must also be enforced on a body
  // whose size is not known in advance.
  server.AnswerFilled("/chunked", 2000, 'b', false);
  // The SDK's backend calls go through these variants.
  const struct {
    const char* name;
    // Paths come with a leading slash. The relative variants drop it with substr(1), so "/sized"
    // becomes "sized" below a base URL that already ends in a slash.
    std::function<void(const std::string& path, Outcome&)> call;
  } variants[] = {
      {"Get", [&](const std::string& p, Outcome& o) { GI::Http().Get(server.Url(p), o.Success(), o.Fail()); }},
      {"Get1", [](const std::string& p, Outcome& o) { GI::Http().Get1(p.substr(1), o.Success(), o.Fail()); }},
      {"Post1",
       [](const std::string& p, Outcome& o) { GI::Http().Post1(p.substr(1), std::nullopt, o.Success(), o.Fail()); }},
      {"Post4",
       [&](const std::string& p, Outcome& o) { GI::Http().Post4(server.Url(p), "{}", o.Success(), o.Fail()); }},
      {"Put", [&](const std::string& p, Outcome& o) { GI::Http().Put(server.Url(p), o.Success(), o.Fail()); }},
  };
  const struct {
    const char* name;
    // The limit is inclusive: 2000 lets the 2000-byte body through, while 1000 turns it into a
    // failure that names the limit.
    std::uint64_t limit;
    const char* path;
    std::string failure;  // empty: the body arrives whole
  } limits[] = {
      {"lowered, length declared", 1000, "/sized", "the reply is larger than the limit of 1000 bytes"},
      {"lowered, sent in chunks", 1000, "/chunked", "the reply is larger than the limit of 1000 bytes"},
      {"exactly the body", 2000, "/chunked", ""},
      {"raised", 1 << 20, "/sized", ""},
  };
  for (const auto& v : variants)
    for (const auto& l : limits) {
      SCOPED_TRACE(std::string(v.name) + ", " + l.name);
      // The limit belongs to the client, not to a request, so it is set before the call and stays
      // until it is changed again. The fixture restores the default at the end.
      GI::Http().MaxResponseBytes = l.limit;
      Outcome outcome;
      v.call(l.path, outcome);
      ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
      if (l.failure.empty()) {
        EXPECT_EQ(outcome.successes, std::vector<std::string>{std::string(2000, 'b')});
      } else {
        EXPECT_EQ(outcome.failures, std::vector<std::string>{l.failure});
      }
    }
}

TEST_F(HttpManagerTest, TheDefaultReplyLimitIsSixteenMebibytes) {
  EXPECT_EQ(GI::Http().MaxResponseBytes, std::uint64_t{16} << 20);
  // One byte over the limit: 16 << 20 is 16777216, and the server sends 16777217.
  server.AnswerFilled("/huge", (std::uint64_t{16} << 20) + 1, 'h');
  Outcome outcome;
  GI::Http().Get(server.Url("/huge"), outcome.Success(), outcome.Fail());
  ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
  EXPECT_EQ(outcome.failures, std::vector<std::string>{"the reply is larger than the limit of 16777216 bytes"});
}

TEST_F(HttpManagerTest, AMegabyteReplyArrivesWholeButIsLoggedOnlyInPart) {
  // 1 << 20 is 1048576 bytes, well under the default limit, so only the log line is shortened and
  // not the delivered body.
  server.AnswerFilled("/mega", 1 << 20, 'm');
  Outcome outcome;
  GI::Http().Get(server.Url("/mega"), outcome.Success(), outcome.Fail());
  ASSERT_TRUE(StepUntil([&] { return outcome.Calls() > 0; }));
  ASSERT_EQ(outcome.successes.size(), 1u);
  EXPECT_EQ(outcome.successes[0], std::string(1 << 20, 'm'));
  const std::string prefix = "ZBFM.HttpManager.Get.done = " + server.Url("/mega") + " result:";
  const auto lines = LinesStartingWith(prefix);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], prefix + Utility::LogExcerpt(outcome.successes[0]) + " loop = 0");
  // The 64 spare bytes cover " loop = 0", which takes 9, and little more, so the line cannot grow
  // with the body.
  EXPECT_LT(lines[0].size(), prefix.size() + Utility::LogExcerptBytes + 64);
}

}  // namespace
}  // namespace ZembraFramework
