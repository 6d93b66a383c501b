/*
 * Checks the records posted when a level starts, is won, failed or revived, and the state these
 * calls keep: start time, revive count and stored level. A win or fail needs a start before it,
 * because it reports the seconds since then and clears the start time. Each record goes out in a
 * request of its own, so neighbours can arrive in either order and the tests sort or search them.
 * The reply counts waited for are running totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "tests/sdk/analytics_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Json = nlohmann::ordered_json;

class DataAnalyticsLevel : public AnalyticsFixture {
 protected:
  // The form of every level record the backend got, in arrival order.
  std::vector<Json> Records() const {
    // Parsing into ordered JSON keeps the fields as they were sent, so dumping a record again also
    // compares their order.
    std::vector<Json> records;
    for (const auto& sent : To(DataAnalytics::LevelRecordPath)) records.push_back(Parse(sent.body));
    return records;
  }
};

TEST_F(DataAnalyticsLevel, StartAndWinSendTheFormAndTheWholeSecondsBetween) {
  struct Case {
    std::int64_t afterMs;
    const char* time;
  };
  // Whole seconds are cut off, not rounded: 400 ms gives 0 and 61,900 ms gives 61. A clock set
  // back by 5 seconds gives 0, not a negative time.
  for (const Case c : {Case{400, "0"}, Case{61'900, "61"}, Case{-5'000, "0"}}) {
    SCOPED_TRACE(c.afterMs);
    // Replies of earlier rounds stay counted, so this round waits for two more than there were.
    const size_t before = Done();
    SetClock(kStartMs);
    Analytics().GameStart(3, "hard");
    SetClock(kStartMs + c.afterMs);
    Analytics().GameWin(3, "hard");
    ASSERT_TRUE(WaitForReplies(before + 2));
    auto records = Records();
    ASSERT_GE(records.size(), 2u);
    // Two connections: either may arrive first.
    std::vector<std::string> lastTwo{records[records.size() - 2].dump(), records.back().dump()};
    // Start sorts before win in each case: the records first differ at the time, "0" before "61",
    // or at the type, "0" before "1", when both times are 0.
    std::sort(lastTwo.begin(), lastTwo.end());
    EXPECT_EQ(lastTwo,
              (std::vector<std::string>{R"({"gameVersion":"12","level":"3","model":"hard","time":"0","type":"0"})",
                                        std::string(R"({"gameVersion":"12","level":"3","model":"hard","time":")") +
                                            c.time + R"(","type":"1"})"}))
        << "sorted";
    // 0 stands for no running level, so the win has used up its start.
    EXPECT_EQ(Analytics()._gameStartTime, 0);
  }
  EXPECT_EQ(Preferences::GetInt("zb_cur_level"), 3);
  EXPECT_EQ(Preferences::GetString("zb_cur_level_model"), "hard");
  // May be the start or the win, whichever arrived last; both must carry the platform's headers.
  const auto sent = To(DataAnalytics::LevelRecordPath).back();
  for (const auto& [name, value] : sdk->GetHttpHeader()) EXPECT_EQ(sent.Header(name), value) << name;
  EXPECT_FALSE(LinesStartingWith("ZBSDK.DataAnalytics.SetLevelTrack.suc = {\"msg\":\"ok\"").empty());
}

TEST_F(DataAnalyticsLevel, AWinOrFailWithoutAStartLogsAndSendsNothing) {
  Analytics().GameWin(1);
  Analytics().GameStart(1);
  Analytics().GameWin(1);
  // The win before it cleared the start time, so this fail has no start either. Of the four calls,
  // two send and two only log.
  Analytics().GameFail(1);
  ASSERT_TRUE(WaitForReplies(2));
  EXPECT_EQ(LinesStartingWith("ZBSDK.game time error").size(), 2u);
  EXPECT_EQ(OthersBeforeMarker(), 2u);
}

TEST_F(DataAnalyticsLevel, AFailCarriesItsProgressInTheDeviceHeader) {
  struct Case {
    float progress;
    const char* device;
  };
  // Progress becomes a whole percentage, cut off: 0.257 gives 25. The float 0.29 lies just below
  // 0.29, so cutting off a product formed in double would give 28 instead of 29. A negative
  // progress means none and leaves the header empty, while 0 is a real value.
  const std::vector<Case> cases = {{0.257f, R"({"progress":25})"},
                                   {0.5f, R"({"progress":50})"},
                                   {0.29f, R"({"progress":29})"},
                                   {-1.0f, ""},
                                   {0.0f, R"({"progress":0})"}};
  size_t done = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    Analytics().GameStart(3);
    Analytics().GameFail(3, "normal", c.progress);
    // Each round adds two replies, one for the start and one for the fail.
    ASSERT_TRUE(WaitForReplies(done += 2));
    const auto sent = To(DataAnalytics::LevelRecordPath);
    // The start goes without progress; find the fail among the two.
    const auto& fail = Parse(sent[sent.size() - 1].body)["type"] == "2" ? sent[sent.size() - 1] : sent[sent.size() - 2];
    EXPECT_EQ(fail.Header("device"), c.device);
  }
}

TEST_F(DataAnalyticsLevel, ThreeRevivesPerStartThenAFailLine) {
  Analytics().GameStart(2);
  // The first three revives are sent as types 3, 4 and 5. The fourth would be 6 and is only
  // logged, so four replies include the start.
  for (int i = 0; i < 4; ++i) Analytics().GameRevive(2, "normal", 0.5f);
  ASSERT_TRUE(WaitForReplies(4));
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.GameRevive.fail action = 6"));
  // A new start clears the revive count, so the next revive is type 3 again.
  Analytics().GameStart(2);
  Analytics().GameRevive(2);
  ASSERT_TRUE(WaitForReplies(6));
  std::vector<std::string> types;
  for (const auto& record : Records()) types.push_back(record["type"]);
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"0", "0", "3", "3", "4", "5"}));
}

TEST_F(DataAnalyticsLevel, WithTrackingOffAStartOnlyStoresTheLevelAndClearsTheRevives) {
  for (const char* trackNum : {"", "99", "1000"}) {
    SCOPED_TRACE(trackNum);
    SetSwitches(trackNum, 1);
    // A leftover count makes the reset by GameStart visible.
    Analytics()._reviveTimes = 2;
    Analytics().GameStart(7, "boss");
    EXPECT_EQ(Analytics()._reviveTimes, 0);
    // Stays 0 because no level clock is started while tracking is off.
    EXPECT_EQ(Analytics()._gameStartTime, 0);
    EXPECT_EQ(Preferences::GetInt("zb_cur_level"), 7);
    EXPECT_EQ(Preferences::GetString("zb_cur_level_model"), "boss");
    Analytics().GameRevive(7);
    // The revive is counted although nothing is sent.
    EXPECT_EQ(Analytics()._reviveTimes, 1);
  }
  // Three switch values with one start and one revive each give six lines.
  EXPECT_EQ(LinesStartingWith("ZBSDK.DataAnalytics.SetLevelTrack.fail LevelTrack = false").size(), 6u);
  EXPECT_EQ(OthersBeforeMarker(), 0u);
}

TEST_F(DataAnalyticsLevel, AFailedTransportIsLoggedAndTheLevelClockStillMoves) {
  reply = {503, "busy", "text/plain"};
  Analytics().GameStart(1);
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SetLevelTrack.fail error = busy"));
  // The start time is set whatever the reply says, so a later win can still measure its seconds.
  EXPECT_EQ(Analytics()._gameStartTime, kStartMs);
}

}  // namespace
}  // namespace ZembraSDK
