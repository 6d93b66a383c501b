/*
 * Exercises a clock that takes its time from the server, carries it forward with frame time and
 * falls back to the device clock when an answer cannot be used. The device clock is pinned far
 * from the server's reading, so the value of Now tells which source is in use. Tests set `reply`,
 * let a request go out and step until the log shows it finished. Finished requests are counted
 * from log lines, so clearing the log also restarts that count.
 */
#include "sdk/core/server_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "framework/core/game_loader.h"
#include "framework/utility/date_time.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/sdk_config.h"
#include "tests/framework/http_fixture.h"
#include "tests/sdk/kept_sdk_settings.h"

namespace ZembraSDK {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Testing::LoopbackServer;
using ZembraFramework::Utility::DateTime;

constexpr std::int64_t kServerNoonMs = 1'718'020'800'000;  // a server reading with whole seconds
constexpr std::int64_t kDeviceMs = 1'600'000'000'000;      // far from the server's reading

class ServerTimeTest : public ZembraFramework::HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    // The frame hooks reach the clock through the framework's bootstrap object.
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    // A pinned clock stands still, so progress seen in Now after a fall-back comes from the
    // frames.
    Engine::Device::Facts().pinnedClock = std::chrono::sys_time<milliseconds>(milliseconds(kDeviceMs));
    server.Answer("/tool/time", [this](const LoopbackServer::Received&) { return reply; });
  }
  static std::string TimeReply(int code, std::int64_t ms) {
    return R"({"msg":"ok","code":)" + std::to_string(code) + R"(,"data":)" + std::to_string(ms) + "}";
  }
  // Creates the clock and steps until its first answer was taken in.
  ServerTime& Start() {
    ServerTime& clock = ServerTime::Instance();
    clock.Init();
    // An ASSERT needs a void function, so a timeout here is recorded and the test carries on with
    // the clock it gets.
    EXPECT_TRUE(StepUntil([&] { return Answered() == 1; }));
    return clock;
  }
  // Counts finished requests on the client's side. The server's own count rises earlier, before
  // the clock has taken in the answer.
  size_t Answered() const {
    return LinesStartingWith("ZBFM.HttpManager.Get.done = " + server.Url("/tool/time")).size();
  }
  // Whole seconds from a reading to the clock's Now.
  static std::int64_t SecondsAfter(std::int64_t ms) {
    // floor rounds down, so a clock half a second behind the reading gives -1, where a truncating
    // cast would give 0.
    return std::chrono::floor<seconds>(ServerTime::Instance().Now() - DateTime::TimeStampToTime(ms)).count();
  }

  LoopbackServer::Reply reply{200, TimeReply(200, kServerNoonMs), "application/json"};
  KeptSdkSettings settings;
};

TEST_F(ServerTimeTest, TheServersTimeAdvancesByWholeSecondsOfRealFrameTime) {
  ServerTime& clock = Start();
  EXPECT_TRUE(log.Contains("ZBSDK.ServerTime.Init"));
  EXPECT_EQ(clock.Now(), DateTime::TimeStampToTime(kServerNoonMs));
  EXPECT_TRUE(log.Contains("ZBFM.ServerTime.RequestTime.suc " + reply.body +
                           " time:" + FormatDateTime(DateTime::TimeStampToTime(kServerNoonMs))));
  // 90.7 seconds of frames, half of them with the game paused at time scale 0.
  Step(2721);
  // Each half is 2721 / 60 = 45.35 seconds. If the paused frames did not count, the clock would
  // have advanced by 45 seconds instead of 90.
  Engine::Time::SetTimeScale(0);
  Step(2721);
  EXPECT_EQ(clock.Now() - DateTime::TimeStampToTime(kServerNoonMs), seconds(90)) << "the fraction is dropped";

  SDKConfig::UseServerTime = false;
  EXPECT_EQ(clock.Now(), DateTime::TimeStampToTime(kDeviceMs));
}

TEST_F(ServerTimeTest, ItAsksAgainEvery300SecondsOfFrameTime) {
  Start();
  // An hour ahead of the first reading, so taking in the second answer moves the clock by a clear
  // jump.
  reply.body = TimeReply(200, kServerNoonMs + 3'600'000);
  // At 60 frames a second this stops one second short of the interval, when no second request may
  // have gone out.
  Step(60 * 299);
  EXPECT_EQ(server.RequestCount("/tool/time"), 1u);
  EXPECT_EQ(SecondsAfter(kServerNoonMs), 299);
  ASSERT_TRUE(StepUntil([&] { return Answered() == 2; }, 120));
  EXPECT_EQ(server.RequestCount("/tool/time"), 2u);
  EXPECT_LT(SecondsAfter(kServerNoonMs + 3'600'000), 2) << "synchronised to the new reading";
  // Another 299 seconds without a request show that the interval starts again after the second
  // one.
  Step(60 * 299);
  EXPECT_EQ(server.RequestCount("/tool/time"), 2u);
  ASSERT_TRUE(StepUntil([&] { return Answered() == 3; }, 120));
}

TEST_F(ServerTimeTest, AnyUnusableAnswerFallsBackToTheDeviceClock) {
  // The time beyond the calendar still fits a 64-bit integer, so that row passes the parser and
  // fails when the number is turned into a date.
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    // For rows with nullptr the log is not checked for an error line.
    const char* logged;  // the start of an error line, or nullptr
  } cases[] = {
      {"refused code", {200, TimeReply(401, kServerNoonMs)}, nullptr},
      {"empty answer", {200, ""}, nullptr},
      {"unparsable", {200, "<html>oops</html>"}, "ZBFM.RequestTime.error [json.exception.parse_error"},
      // The parse error quotes the whole unfinished string.
      {"unparsable megabyte",
       {200, R"({"code":200,"data":")" + std::string(1 << 20, '9')},
       "ZBFM.RequestTime.error [json.exception.parse_error"},
      {"time as text", {200, R"({"code":200,"data":"noon"})"}, "ZBFM.RequestTime.error data: expected an integer"},
      {"time beyond the calendar",
       {200, TimeReply(200, 9'000'000'000'000'000'000)},
       "ZBFM.RequestTime.error timestamp"},
      {"server error", {500, TimeReply(200, kServerNoonMs)}, nullptr},
  };
  ServerTime& clock = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Synchronised first, so that a fall-back shows.
    reply = {200, TimeReply(200, kServerNoonMs)};
    const size_t before = Answered();
    clock.RequestTime();
    ASSERT_TRUE(StepUntil([&] { return Answered() == before + 1; }));
    ASSERT_EQ(SecondsAfter(kServerNoonMs), 0);

    reply = c.reply;
    // Starts both log checks from zero: one finished request ends the wait, and one error line
    // belongs to this row.
    log.Clear();
    clock.RequestTime();
    ASSERT_TRUE(StepUntil([&] { return Answered() == 1; }));
    // Exact equality shows that the seconds run since the last good answer are not added to the
    // device time.
    EXPECT_EQ(clock.Now(), DateTime::TimeStampToTime(kDeviceMs));
    if (c.logged) {
      EXPECT_EQ(LinesStartingWith(c.logged).size(), 1u);
    }
    // The megabyte row would put over a million characters into the log if the quoted text were
    // not cut.
    for (const auto& line : log.Texts()) EXPECT_LT(line.size(), 2 * ZembraFramework::Utility::LogExcerptBytes);
    Step(120);
    EXPECT_EQ(clock.Now(), DateTime::TimeStampToTime(kDeviceMs) + seconds(2)) << "and runs on with the frames";
  }
}

TEST_F(ServerTimeTest, AnUnreachableServerLeavesTheDeviceClock) {
  ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
  ServerTime& clock = ServerTime::Instance();
  // Init is not called here, as creating the clock already sends a request. The finished line is
  // logged for a refused connection too, so the wait ends.
  ASSERT_TRUE(StepUntil([&] { return !LinesStartingWith("ZBFM.HttpManager.Get.done").empty(); }));
  EXPECT_EQ(clock.Now(), DateTime::TimeStampToTime(kDeviceMs));
}

}  // namespace
}  // namespace ZembraSDK
