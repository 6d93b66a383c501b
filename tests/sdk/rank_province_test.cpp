/*
 * Asks a rank manager for a province leaderboard over a loopback server and checks what the
 * callbacks hear. One request handler serves the whole fixture and answers with the current
 * `reply`, so a test sets that member first, sends its request, steps the world until an outcome
 * arrives and then reads the results. The plain board keeps the order of the reply, while the two
 * sorted boards reorder it by computed totals. Failures are run through both a plain and a sorted
 * call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/core/framework_config.h"
#include "tests/sdk/rank_fixture.h"

namespace ZembraSDK {
namespace {

using Testing::LoopbackServer;

// Three provinces: counts 2+1, 5+0, 1+2 and sums 10+5, 4+0, 20+0; the first and
// third tie on sortCount.
constexpr const char* kProvinces =
    R"({"code":200,"msg":"ok","data":{)"
    R"("Zhejiang":{"count":2,"virtualCount":1,"sum":10,"virtualSum":5,"list":[{"count":9}]},)"
    R"("Guangdong":{"count":5,"sum":4},)"
    R"("Sichuan":{"count":1,"virtualCount":2,"sum":20,"sortSum":999}}})";

class RankProvince : public RankFixture {
 protected:
  void SetUp() override {
    RankFixture::SetUp();
    // The lambda reads the member when a request arrives, so a reply assigned in a test body
    // counts from the next request on.
    server.Answer(kBoardPath, [this](const LoopbackServer::Received&) { return reply; });
  }

  LoopbackServer::Reply reply{200, kProvinces, "application/json"};
};

TEST_F(RankProvince, TheBoardComesInReplyOrderWithTheSortFieldsFilled) {
  Heard heard;
  ProvinceRankMap map;
  rank().GetProvinceRank(4, heard.Provinces(&map), heard.Fail());
  EXPECT_TRUE(LoadingVisible());
  ASSERT_TRUE(Settle(heard));
  EXPECT_FALSE(LoadingVisible());
  ASSERT_EQ(heard.successes, 1);
  EXPECT_EQ(heard.provinces, (std::vector<std::string>{"Zhejiang", "Guangdong", "Sichuan"}));
  const ProvinceRankData* zj = map.Find("Zhejiang");
  ASSERT_NE(zj, nullptr);
  EXPECT_EQ(zj->sortCount, 3);
  EXPECT_EQ(zj->sortSum, 15);
  ASSERT_EQ(zj->list.size(), 1u);
  // The inner entry keeps its own count of 9, which takes no part in the province's total of 3.
  EXPECT_EQ(zj->list[0].count, 9);
  // Sichuan sends sortSum 999 but has sum 20 and no virtualSum, so an absent virtual value adds 0.
  EXPECT_EQ(map.Find("Sichuan")->sortSum, 20) << "the sent sortSum is replaced";
  EXPECT_FALSE(rank().HasCache(4)) << "province boards are not cached";
  ASSERT_EQ(server.Requests().back().path, kBoardPath);
}

TEST_F(RankProvince, TheSortedBoardsOrderHighestFirstAndKeepTheReplyOrderOnTies) {
  Heard bySum, byCount;
  rank().GetProvinceRankSortSum(4, bySum.Provinces(), bySum.Fail());
  rank().GetProvinceRankSortCount(4, byCount.Provinces(), byCount.Fail());
  // Both requests are under way together and may finish in either order, so the wait is for two
  // outcomes in total.
  ASSERT_TRUE(StepUntil([&] { return bySum.Outcomes() + byCount.Outcomes() == 2; }));
  // The sums are 20, 15 and 4. The counts are 5, 3 and 3, and Zhejiang stays ahead of Sichuan
  // because the reply names it first.
  EXPECT_EQ(bySum.provinces, (std::vector<std::string>{"Sichuan", "Zhejiang", "Guangdong"}));
  EXPECT_EQ(byCount.provinces, (std::vector<std::string>{"Guangdong", "Zhejiang", "Sichuan"}));
}

TEST_F(RankProvince, SumsBeyondTheIntegerRangeStayAtItsEdgeAndARepeatedProvinceTakesTheLaterEntry) {
  reply.body = R"({"code":200,"data":{"A":{"sum":2147483647,"virtualSum":1,"count":-2147483648,"virtualCount":-1},)"
               R"("B":{"sum":1},"A":{"sum":3}}})";
  Heard heard;
  ProvinceRankMap map;
  rank().GetProvinceRank(1, heard.Provinces(&map), heard.Fail());
  ASSERT_TRUE(Settle(heard));
  ASSERT_EQ(heard.successes, 1);
  // The second A replaces the values of the first but keeps its place, so A still stands before B.
  EXPECT_EQ(heard.provinces, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(map.Find("A")->sortSum, 3);
  // Sent alone, the extreme entry is not replaced, and the clamping shows: 2147483647 + 1 stays at
  // INT_MAX and -2147483648 - 1 at INT_MIN.
  reply.body = R"({"code":200,"data":{"A":{"sum":2147483647,"virtualSum":1,"count":-2147483648,"virtualCount":-1}}})";
  Heard edge;
  rank().GetProvinceRank(1, edge.Provinces(&map), edge.Fail());
  ASSERT_TRUE(Settle(edge));
  EXPECT_EQ(map.Find("A")->sortSum, INT_MAX);
  EXPECT_EQ(map.Find("A")->sortCount, INT_MIN);
}

TEST_F(RankProvince, EveryFailureReachesFailOnceAndHidesTheLoadingIndicator) {
  const std::string refused = Testing::RefusedUrl("/");
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    std::string failText;  // the start of it
  } cases[] = {
      {"another code", {200, R"({"code":401})"}, false, R"({"code":401})"},
      {"no data", {200, R"({"code":200,"data":null})"}, false, R"({"code":200,"data":null})"},
      {"data is not an object", {200, R"({"code":200,"data":[1]})"}, false, "data: expected an object, found an array"},
      {"unparsable", {200, "{\"code\":"}, false, "[json.exception.parse_error"},
      {"empty", {200, ""}, false, ""},
      {"refused connection", {}, true, ""},
  };
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  for (const auto& c : cases) {
    for (const bool sorted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (sorted ? " sorted" : ""));
      reply = c.reply;
      // Set on each pass, so the refused address cannot carry over into a row that needs the
      // backend.
      ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refused : backend;
      Heard heard;
      if (sorted)
        rank().GetProvinceRankSortSum(1, heard.Provinces(), heard.Fail());
      else
        rank().GetProvinceRank(1, heard.Provinces(), heard.Fail());
      ASSERT_TRUE(Settle(heard));
      EXPECT_EQ(heard.successes, 0);
      ASSERT_EQ(heard.failures.size(), 1u);
      // An empty failText matches whatever message came, so those rows check just the single
      // failure and the hidden indicator.
      EXPECT_TRUE(heard.failures[0].starts_with(c.failText)) << heard.failures[0];
      EXPECT_FALSE(LoadingVisible());
    }
  }
}

}  // namespace
}  // namespace ZembraSDK
