/*
 * Runs the analytics calls against a test backend and compares the requests that arrive, and the
 * log lines left behind, with exact text. A test fills a record or passes plain arguments to
 * Analytics(), then reads the request back by its path through Only or To. The inherited reply
 * member sets what the backend answers from then on, so a test assigns it before the call whose
 * failure it wants to see. Sending ends later than the call returns, which is why the log checks
 * come after a wait or after a request has been fetched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/utility/date_time.h"
#include "tests/sdk/analytics_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class DataAnalyticsRecords : public AnalyticsFixture {
 protected:
  // A record that passes the sender's checks, so a case can spoil one field and know that this
  // field caused the refusal. The event type is left alone because callers give it as a separate
  // argument.
  static ConsumeOutput Output() {
    ConsumeOutput record;
    record.action = "coin_get";
    record.content = std::vector<ConsumeOutputContent>{{"gold", 5, 105}};
    record.eventCode = "c1";
    record.level = 4;
    record.rank = 2;
    record.source = "win";
    record.status = 1;
    // Larger than 4,294,967,295, the highest unsigned 32-bit value, so narrowing it anywhere on
    // the way would change the 9000000000 expected in the body.
    record.timeConsume = 9'000'000'000;
    return record;
  }
};

TEST_F(DataAnalyticsRecords, AResourceRecordSendsItsFormAndSetsTheCallersType) {
  // The two saved counters reach the body as startDayNumber 3 and startNumber 8; different values
  // make a mix-up of the two visible.
  Preferences::SetInt("zb_login_days", 3);
  Preferences::SetInt("zb_login_times", 8);
  ConsumeOutput record = Output();
  record.pattern = "p1";
  Analytics().ConsumeOutputEvent(record, ConsumeOutputEventType::cost);
  // The sender takes the record by reference and writes the type argument into it, so the caller's
  // object changes.
  EXPECT_EQ(record.eventType, ConsumeOutputEventType::cost);
  const auto sent = Only(DataAnalytics::ConsumeOutputPath);
  // Comparing the whole text also fixes the key order. Numbers of the form travel as strings,
  // while content is itself a JSON array packed into a string, with num and balance as bare
  // numbers inside it.
  EXPECT_EQ(sent.body,
            R"({"gameVersion":"12","startDayNumber":"3","startNumber":"8","action":"coin_get",)"
            R"("content":"[{\"goods\":\"gold\",\"num\":5,\"balance\":105}]","eventCode":"c1","eventType":"cost",)"
            R"("level":"4","rank":"2","source":"win","status":"1","timeConsume":"9000000000"})");
  // The pattern goes into the device header as a small JSON object and does not appear in the
  // body.
  EXPECT_EQ(sent.Header("device"), R"({"pattern":"p1"})");
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.ConsumeOutputEvent.suc"));
}

TEST_F(DataAnalyticsRecords, AResourceRecordThatCannotGoLogsWhyAndSendsNothing) {
  struct Case {
    const char* name;
    void (*spoil)(ConsumeOutput&);
    ConsumeOutputEventType type;
    const char* line;
  };
  // Each row breaks one precondition. A missing action and a missing source share a single log
  // text, so those two rows expect the same line.
  const std::vector<Case> cases = {
      {"no content", [](ConsumeOutput& r) { r.content.reset(); }, ConsumeOutputEventType::output,
       "ZBSDK.DataAnalytics.ConsumeOutputEvent.content = null"},
      {"no action", [](ConsumeOutput& r) { r.action.clear(); }, ConsumeOutputEventType::output,
       "ZBSDK.DataAnalytics.ConsumeOutputEvent.action = null or source = null"},
      {"no source", [](ConsumeOutput& r) { r.source.clear(); }, ConsumeOutputEventType::output,
       "ZBSDK.DataAnalytics.ConsumeOutputEvent.action = null or source = null"},
      {"type None", [](ConsumeOutput&) {}, ConsumeOutputEventType::None,
       "ZBSDK.DataAnalytics.ConsumeOutputEvent.eventType = None"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsumeOutput record = Output();
    c.spoil(record);
    Analytics().ConsumeOutputEvent(record, c.type);
    EXPECT_TRUE(log.Contains(c.line));
    // Matters most for the None row: a refused type must not be left behind in the caller's
    // record.
    EXPECT_EQ(record.eventType, ConsumeOutputEventType::output);
  }
  // Either switch setting refuses all three kinds of call, and each refusal logs the same
  // ConsumeOutputEvent line, custom events included.
  for (const int flag : {0, 2}) {
    SetSwitches("100", flag);
    ConsumeOutput record = Output();
    Analytics().ConsumeOutputEvent(record, ConsumeOutputEventType::output);
    Analytics().CustomEvent("c", "n", "t");
    Analytics().CustomEvent(CustomData{});
  }
  sdk->_loginData.reset();
  Analytics().CustomEvent("c", "n", "t");
  // Two turns of three calls give 6, and the call made without login data adds 1, hence 7.
  EXPECT_EQ(LinesStartingWith("ZBSDK.DataAnalytics.ConsumeOutputEvent.Can = false").size(), 7u);
  // Covers the eleven refused calls of this test: four from the table and seven afterwards.
  EXPECT_EQ(OthersBeforeMarker(), 0u);
}

TEST_F(DataAnalyticsRecords, CustomEventsSendTheirFieldsAndTheGameVersion) {
  Analytics().CustomEvent("c1", "open", "");
  // The empty type, and the action that was not passed, leave no key at all in the body.
  EXPECT_EQ(Only(DataAnalytics::CustomEventPath).body, R"({"eventCode":"c1","eventName":"open","gameVersion":"12"})");
  Analytics().CustomEvent("c2", "buy", "shop", "tap", "p2");
  ASSERT_TRUE(WaitForReplies(2));
  const auto second = To(DataAnalytics::CustomEventPath);
  ASSERT_EQ(second.size(), 2u);
  // Both requests went to one path, so the second is picked by its event code and the check does
  // not depend on arrival order.
  const auto& full = second[0].body.find("c2") != std::string::npos ? second[0] : second[1];
  EXPECT_EQ(full.body, R"({"eventCode":"c2","eventName":"buy","type":"shop","action":"tap","gameVersion":"12"})");
  EXPECT_EQ(full.Header("device"), R"({"pattern":"p2"})");
  CustomData data;
  data.eventCode = "c3";
  data.type = "t";
  Analytics().CustomEvent(data);
  ASSERT_TRUE(WaitForReplies(3));
  // Without this flag the loop would pass silently if no c3 request had arrived.
  bool found = false;
  for (const auto& sent : To(DataAnalytics::CustomEventPath))
    if (sent.body.find("c3") != std::string::npos) {
      found = true;
      // The overload taking a CustomData writes unset fields as null, unlike the overloads with
      // plain arguments, which leave empty ones out.
      EXPECT_EQ(sent.body, R"({"action":null,"eventCode":"c3","eventName":null,"type":"t","gameVersion":"12"})");
      EXPECT_EQ(sent.Header("device"), "");
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(LinesStartingWith("ZBSDK.DataAnalytics.SendCustomEvent.suc").size(), 3u);
}

TEST_F(DataAnalyticsRecords, RepliesTheBackendRefusedOrGarbledEndInTheirLogLinesOnly) {
  struct Case {
    Testing::LoopbackServer::Reply reply;
    std::vector<std::string> lines;
  };
  // A well-formed refusal (code 500 inside a 200 reply) logs nothing, not even success. Text that
  // is not JSON makes both senders log an error. A 502 is logged by the resource record alone,
  // with the reply text; the custom event stays silent.
  const std::vector<Case> cases = {
      {{200, R"({"code":500,"msg":"no"})", "application/json"}, {}},
      {{200, "oops", "text/plain"},
       {"ZBSDK.DataAnalytics.ConsumeOutputEvent.error ", "ZBSDK.DataAnalytics.SendCustomEvent.error "}},
      {{502, "gateway", "text/plain"}, {"ZBSDK.DataAnalytics.ConsumeOutputEvent.error gateway"}},
  };
  size_t done = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body);
    log.Clear();
    done = 0;
    reply = c.reply;
    ConsumeOutput record = Output();
    Analytics().ConsumeOutputEvent(record, ConsumeOutputEventType::output);
    Analytics().CustomEvent("c", "n", "t");
    ASSERT_TRUE(WaitForReplies(done += 2));
    std::vector<std::string> lines;
    for (const auto& line : LinesStartingWith("ZBSDK.DataAnalytics.")) lines.push_back(line);
    // The exact count catches a stray line, such as a success message, that the prefix search
    // below would overlook.
    EXPECT_EQ(lines.size(), c.lines.size());
    for (const auto& expected : c.lines) EXPECT_FALSE(LinesStartingWith(expected).empty()) << expected;
  }
}

TEST_F(DataAnalyticsRecords, AShareRecordTravelsInTheHeadersWithAnEmptyBody) {
  Analytics().ShareEvent("menu", "image", ShareAction::click, "s9");
  const auto sent = Only(DataAnalytics::SharePath);
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(sent.Header("location"), "menu");
  EXPECT_EQ(sent.Header("action"), "click");
  EXPECT_EQ(sent.Header("type"), "image");
  EXPECT_EQ(sent.Header("combineShareId"), "s9");
  // The caller passes no uuid; the sender adds the SDK's own.
  EXPECT_EQ(sent.Header("uuid"), sdk->GetUUID());
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.ShareEvent.suc"));
  reply = {500, "down", "text/plain"};
  Analytics().ShareEvent("menu", "image", ShareAction::show);
  ASSERT_TRUE(WaitForReplies(2));
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.ShareEvent.error :down"));
  for (const auto& r : To(DataAnalytics::SharePath))
    if (r.Header("action") == "show") {
      // Leaving out the share id is allowed, and the header then reads as empty.
      EXPECT_EQ(r.Header("combineShareId"), "");
    }
}

TEST_F(DataAnalyticsRecords, AnInviteeRecordSendsExactlyTheCallersHeaders) {
  Analytics().SaveInviteeData({{"umid", "u1"}, {"inviter", "o7"}});
  const auto sent = Only(DataAnalytics::InviteePath);
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(sent.Header("inviter"), "o7");
  // Unlike a share record, nothing is added to the caller's headers, so no uuid shows up.
  EXPECT_EQ(sent.Header("uuid"), "");
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SaveInviteeData.suc"));
  reply = {500, "down", "text/plain"};
  // An empty map still produces a request; the wait for a second reply depends on it.
  Analytics().SaveInviteeData({});
  ASSERT_TRUE(WaitForReplies(2));
  // The failure line says SendInviteeData where the success line says SaveInviteeData, and the
  // separator before the reply text differs between senders, so these strings have to match
  // character for character.
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SendInviteeData.error:down"));
}

TEST_F(DataAnalyticsRecords, AdEventsSendTheirNamesAndOnlyAPlayEndTheCostTime) {
  // The show started 12,345 ms before the fixture's start time, which gives the eventCostTime of
  // 12345 below.
  ZBSDKManager::Instance().StartShowRewardAdTime =
      ZembraFramework::Utility::DateTime::TimeStampToTime(kStartMs - 12'345);
  Analytics().SendAdEvent(AdEventAction::playEnd, AdEventType::reward, "ad1");
  EXPECT_EQ(Only(DataAnalytics::AdRecordPath).body,
            R"({"action":"playEnd","clickLocation":"","location":"","advertId":"ad1","type":"reward",)"
            R"("clientTime":"1715000000000","eventCostTime":"12345"})");
  EXPECT_FALSE(LinesStartingWith("ZBSDK.DataAnalytics.SendAdEvent.suc = {").empty());
  reply = {500, "down", "text/plain"};
  Analytics().SendAdEvent(AdEventAction::onclick, AdEventType::nativeSplash, "ad2");
  ASSERT_TRUE(WaitForReplies(2));
  for (const auto& sent : To(DataAnalytics::AdRecordPath))
    if (sent.body.find("ad2") != std::string::npos) {
      // The start time set above is still there, yet a click carries no eventCostTime key.
      EXPECT_EQ(sent.body, R"({"action":"onclick","clickLocation":"","location":"","advertId":"ad2",)"
                           R"("type":"nativeSplash","clientTime":"1715000000000"})");
    }
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SendAdEvent.error = down"));
}

}  // namespace
}  // namespace ZembraSDK
