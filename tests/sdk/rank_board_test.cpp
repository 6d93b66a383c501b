/*
 * Exercises fetching a leaderboard through the rank manager against a loopback backend. A case
 * sets the reply, asks for a board by paramId with the player's own value, steps frames until a
 * callback is heard, then checks the rows, the ranks and the number of requests. Boards are cached
 * by paramId, so the choice of id decides whether a call reaches the server or is answered from
 * the cache. A value of -1 asks for the board as sent, without placing the player.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "framework/core/framework_config.h"
#include "tests/sdk/rank_fixture.h"
#include "tests/support/raw_http_capture.h"

namespace ZembraSDK {
namespace {

using Testing::LoopbackServer;

// A board reply: the player "open-1" and rows of (openId, value).
std::string BoardReply(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string list;
  for (const auto& [id, value] : rows) {
    if (!list.empty()) list += ',';
    // The id and value are pasted in without JSON escaping, so they must hold no quotes or
    // backslashes. The name is "u" plus the id, so a row sent for "open-1" is called "uopen-1" and
    // can be told from one made from userInfo, which is called "Me".
    list += R"({"openId":")" + id + R"(","value":")" + value + R"(","userName":"u)" + id + "\"}";
  }
  return R"({"code":200,"msg":"ok","data":{"userInfo":{"openId":"open-1","userName":"Me","avatar":"me.png",)"
         R"("extendField":"x"},"rankList":[)" +
         list + "]}}";
}

// Ten rows p1..p10 scoring 100, 90, ..., 10.
std::vector<std::pair<std::string, std::string>> TenRows() {
  std::vector<std::pair<std::string, std::string>> rows;
  // Already in falling order: i = 1 gives 110 - 10 = 100 and i = 10 gives 110 - 100 = 10.
  for (int i = 1; i <= 10; ++i) rows.emplace_back("p" + std::to_string(i), std::to_string(110 - 10 * i));
  return rows;
}

// Joins id and rank, as in "p1#1", so that one comparison checks both the order of the rows and
// the numbers they were given.
std::vector<std::string> Ids(const RankData& board) {
  std::vector<std::string> ids;
  for (const auto& row : board.rankList) ids.push_back(row.openId + "#" + std::to_string(row.rank));
  return ids;
}

class RankBoard : public RankFixture {
 protected:
  void SetUp() override {
    RankFixture::SetUp();
    // The handler reads the member when a request arrives, so a case may replace the reply after
    // SetUp as long as it does so before fetching.
    server.Answer(kBoardPath, [this](const LoopbackServer::Received&) { return reply; });
  }
  // The callbacks write into the local Heard, so it has to settle before it is returned. The extra
  // frames Settle steps would also bring out a second outcome.
  Heard Fetch(int paramId, int selfValue) {
    Heard heard;
    rank().GetRank(paramId, selfValue, heard.Board(), heard.Fail());
    EXPECT_TRUE(Settle(heard));
    return heard;
  }

  LoopbackServer::Reply reply{200, BoardReply(TenRows()), "application/json"};
};

TEST_F(RankBoard, TheRequestNamesTheEscapedOpenIdAndTheBoardWithTheHeaderSet) {
  // The ampersand, equals sign and space would break the query if sent as they are. The request
  // line must therefore carry id%26x%3D1%202, while the openid header carries the plain text.
  Engine::Device::Facts().deviceUniqueIdentifier = "id&x=1 2";
  Testing::RawHttpCapture capture;
  ZembraFramework::FrameworkConfig::BaseUrl = capture.Url("/");
  Heard heard;
  rank().GetRank(7, -1, heard.Board(), heard.Fail());
  ASSERT_TRUE(Settle(heard));
  // The added line end lets a header on the last line match the searches below, which expect a
  // line break on both sides.
  const std::string head = capture.Head() + "\r\n";
  EXPECT_EQ(head.substr(0, head.find("\r\n")),
            "GET /mini/archives/getRankArchive?openId=id%26x%3D1%202&paramId=7 HTTP/1.1");
  EXPECT_NE(head.find("\r\nopenid: id&x=1 2\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nuuid: " + sdk->GetUUID() + "\r\n"), std::string::npos) << head;
}

// The player is sorted in by number, then the board is cut back to the length it was sent with.
// With 55 among 100, 90, ..., 10 the player lands sixth, after 60, and p10 drops off. With 5
// against b 7, a 5, c 5 the player comes fourth on a board of three, so is cut and gets rank
// 10000. An empty board has length 0 and leaves no room either.
TEST_F(RankBoard, ThePlayerIsPlacedByValueAndTheBoardKeepsItsLength) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    int selfValue;
    std::vector<std::string> ids;
    int selfRank;
    // The player's row: the board's own when it had one, else made from userInfo.
    const char* selfName = "Me";
  } cases[] = {
      {"above the lowest row",
       TenRows(),
       55,
       {"p1#1", "p2#2", "p3#3", "p4#4", "p5#5", "open-1#6", "p6#7", "p7#8", "p8#9", "p9#10"},
       6},
      {"below every row",
       TenRows(),
       5,
       {"p1#1", "p2#2", "p3#3", "p4#4", "p5#5", "p6#6", "p7#7", "p8#8", "p9#9", "p10#10"},
       10000},
      {"empty board", {}, 50, {}, 10000},
      {"equal values keep the sent order, the player last",
       {{"a", "5"}, {"b", "7"}, {"c", "5"}},
       5,
       {"b#1", "a#2", "c#3"},
       10000},
      {"already on the board: the new value moves the row",
       {{"a", "30"}, {"open-1", "10"}, {"b", "20"}},
       40,
       {"open-1#1", "a#2", "b#3"},
       1,
       "uopen-1"},
      {"signed and padded values", {{"a", " +3 "}, {"b", "-2"}}, 0, {"a#1", "open-1#2"}, 2},
  };
  // Each case takes a fresh id, since a repeated one would be answered from the cache with the
  // previous case's board.
  int paramId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply.body = BoardReply(c.rows);
    const Heard heard = Fetch(++paramId, c.selfValue);
    ASSERT_EQ(heard.successes, 1);
    ASSERT_TRUE(heard.failures.empty());
    EXPECT_EQ(Ids(*heard.board), c.ids);
    // The rank and value are set in userInfo even when the player's row did not make the board.
    EXPECT_EQ(heard.board->userInfo.rank, c.selfRank);
    EXPECT_EQ(heard.board->userInfo.value, std::to_string(c.selfValue));
    for (const auto& row : heard.board->rankList) {
      if (row.openId != "open-1") continue;
      EXPECT_EQ(row.value, std::to_string(c.selfValue));
      EXPECT_EQ(row.userName, c.selfName);
    }
  }
}

TEST_F(RankBoard, ACachedBoardAnswersAtOnceFromTheBoardAsSentWithTheLatestValue) {
  const Heard first = Fetch(3, 55);
  ASSERT_EQ(first.successes, 1);
  EXPECT_TRUE(rank().HasCache(3));
  EXPECT_FALSE(LoadingVisible());
  ASSERT_EQ(server.RequestCount(kBoardPath), 1u);

  // The row the first placement cut (p10) is back: the cache holds what the backend sent.
  Heard again;
  // 5 is below p10's 10, so the player is cut this time and p10 keeps the last place.
  rank().GetRank(3, 5, again.Board(), again.Fail());
  ASSERT_EQ(again.successes, 1) << "answered without stepping a frame";
  EXPECT_FALSE(LoadingVisible());
  EXPECT_EQ(Ids(*again.board).back(), "p10#10");
  EXPECT_EQ(again.board->userInfo.rank, 10000);
  Heard raw;
  // Ranks of 0 and an empty value show that the two placements before worked on something other
  // than the cached board.
  rank().GetRank(3, -1, raw.Board(), raw.Fail());
  ASSERT_EQ(raw.successes, 1);
  EXPECT_EQ(raw.board->rankList.size(), 10u);
  EXPECT_EQ(raw.board->rankList[0].rank, 0) << "unplaced board as sent";
  EXPECT_EQ(raw.board->userInfo.value, "");
  // A request started behind the cached answer would get these frames to reach the server and show
  // in the count.
  Step(3);
  EXPECT_EQ(server.RequestCount(kBoardPath), 1u);

  rank().ClearCache(4);
  EXPECT_TRUE(rank().HasCache(3));
  rank().ClearCache(3);
  EXPECT_FALSE(rank().HasCache(3));
  Fetch(3, -1);
  Fetch(4, -1);
  // One request from the start of the case, one for board 3 after it was cleared and one for board
  // 4 make three.
  EXPECT_EQ(server.RequestCount(kBoardPath), 3u);
  rank().ClearCache();
  EXPECT_FALSE(rank().HasCache(3) || rank().HasCache(4));
}

TEST_F(RankBoard, TheLoadingIndicatorShowsWhileWaitingAndHidesOnEveryOutcome) {
  LoopbackServer slow;
  // The stalled reply keeps the request open, so the waiting state can be observed before it is
  // released.
  slow.Stall(kBoardPath, reply);
  ZembraFramework::FrameworkConfig::BaseUrl = slow.Url("/");
  Heard heard;
  rank().GetRank(1, -1, heard.Board(), heard.Fail());
  // No frame has been stepped yet: the indicator is shown within the GetRank call itself.
  EXPECT_TRUE(LoadingVisible());
  ASSERT_TRUE(StepUntil([&] { return slow.StalledCount() == 1; }));
  slow.ReleaseStalled();
  ASSERT_TRUE(Settle(heard));
  EXPECT_EQ(heard.successes, 1);
  EXPECT_FALSE(LoadingVisible());

  slow.Stop();
  Heard failed;
  // Board 1 is cached by now, so a different id is needed to reach the stopped server and fail.
  rank().GetRank(2, -1, failed.Board(), failed.Fail());
  EXPECT_TRUE(LoadingVisible());
  ASSERT_TRUE(Settle(failed));
  EXPECT_EQ(failed.failures.size(), 1u);
  EXPECT_FALSE(LoadingVisible());
}

TEST_F(RankBoard, AFailedOrUnusableReplyFailsOnceWithTheReplyAndCachesNothing) {
  const std::string refused = Testing::RefusedUrl("/");
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    bool logged;
  } cases[] = {
      {"another code", {200, R"({"code":500,"msg":"busy"})"}, false, false},
      {"code 200 without data", {200, R"({"code":200,"data":null})"}, false, false},
      {"empty reply", {200, ""}, false, false},
      {"unparsable", {200, R"({"code":200,"data":[{"rank":1}]})"}, false, true},
      {"server error status", {500, "oops"}, false, false},
      {"refused connection", {}, true, false},
  };
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    // Emptied for each case, or the line logged for the unparsable reply would count against the
    // cases after it.
    log.Clear();
    ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refused : backend;
    // The same id serves every case only because failures cache nothing; a cached board would turn
    // the next case into a success.
    const Heard heard = Fetch(1, 10);
    EXPECT_EQ(heard.successes, 0);
    ASSERT_EQ(heard.failures.size(), 1u);
    // A refused connection has no reply body to compare with, so only the number of failures is
    // checked there.
    if (!c.refused) {
      EXPECT_EQ(heard.failures[0], c.reply.body);
    }
    EXPECT_EQ(!LinesStartingWith("ZBSDK.RankManager.GetRank.error ").empty(), c.logged);
    EXPECT_FALSE(rank().HasCache(1));
  }
}

// The board is cached before the player is placed, so a failed placement still leaves it usable.
// The first failure carries the reply body, while one from the cache carries the error text,
// naming the row by its zero-based index. With -1 the values are not parsed, so "lots" comes
// through untouched.
TEST_F(RankBoard, AScoreThatIsNotANumberFailsThePlacementButNotTheBoardAsSent) {
  reply.body = BoardReply({{"a", "12"}, {"b", "lots"}});
  const Heard placed = Fetch(1, 10);
  ASSERT_EQ(placed.failures, std::vector<std::string>{reply.body});
  EXPECT_TRUE(log.Contains("ZBSDK.RankManager.GetRank.error rankList[1].value \"lots\" is not an integer"));
  EXPECT_TRUE(rank().HasCache(1));

  Heard cached;
  rank().GetRank(1, 10, cached.Board(), cached.Fail());
  EXPECT_EQ(cached.failures, std::vector<std::string>{"rankList[1].value \"lots\" is not an integer"});
  Heard raw;
  rank().GetRank(1, -1, raw.Board(), raw.Fail());
  ASSERT_EQ(raw.successes, 1);
  EXPECT_EQ(raw.board->rankList[1].value, "lots");
}

TEST_F(RankBoard, OverlappingRequestsForOneBoardBothSucceedAndTheLaterReplyIsCached) {
  LoopbackServer other;
  // Numbers the replies, so the two boards differ: the first served has the value 1 and the second
  // 2.
  std::atomic<int> served = 0;
  other.Answer(kBoardPath, [&](const LoopbackServer::Received&) {
    return LoopbackServer::Reply{200, BoardReply({{"a", std::to_string(++served)}}), "application/json"};
  });
  ZembraFramework::FrameworkConfig::BaseUrl = other.Url("/");
  std::vector<std::string> heardValues;
  const auto suc = [&](const RankData& board) { heardValues.push_back(board.rankList.at(0).value); };
  Heard failed;
  rank().GetRank(5, -1, suc, failed.Fail());
  // Asked before any frame is stepped, so the first reply is not yet cached and this call sends a
  // request of its own.
  rank().GetRank(5, -1, suc, failed.Fail());
  ASSERT_TRUE(StepUntil([&] { return heardValues.size() + failed.failures.size() == 2; }));
  Step(3);
  EXPECT_TRUE(failed.failures.empty());
  ASSERT_EQ(heardValues.size(), 2u);
  Heard cached;
  rank().GetRank(5, -1, cached.Board(), cached.Fail());
  ASSERT_EQ(cached.successes, 1);
  // Compared with the last value heard rather than with "2", so the check holds whichever reply
  // arrives first.
  EXPECT_EQ(cached.board->rankList[0].value, heardValues.back());
  EXPECT_EQ(other.RequestCount(kBoardPath), 2u);
}

TEST_F(RankBoard, WithoutAPlatformOnlyTheCacheAnswers) {
  // Fills the cache for board 1 while there is still a platform; this stays the only board request
  // of the case.
  Fetch(1, -1);
  world->Destroy(root);
  Step();
  Heard cached, fetched, province;
  rank().GetRank(1, 10, cached.Board(), cached.Fail());
  rank().GetRank(2, 10, fetched.Board(), fetched.Fail());
  rank().GetProvinceRank(2, province.Provinces(), province.Fail());
  // All three outcomes are checked before another frame is stepped, so the failures too must come
  // within the calls.
  EXPECT_EQ(cached.successes, 1);
  EXPECT_EQ(fetched.failures, std::vector<std::string>{"RankManager.GetRank.error no platform"});
  EXPECT_EQ(province.failures, std::vector<std::string>{"RankManager.GetProvinceRank.error no platform"});
  EXPECT_FALSE(LoadingVisible());
  Step(3);
  EXPECT_EQ(server.RequestCount(kBoardPath), 1u);
}

}  // namespace
}  // namespace ZembraSDK
