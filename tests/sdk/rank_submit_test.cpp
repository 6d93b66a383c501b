/*
 * Submits scores through the rank manager and checks the POST the backend receives and the one
 * callback that follows. The plain form posts straight away. The form with user info first needs
 * the user record and, when location is switched on, a city and province from storage or from a
 * lookup. A failure in one of those earlier steps ends the submission before anything is posted.
 * The fixture answers the two paths from `reply` and `location`, which the tests replace before
 * they submit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/utility/ecryption.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/sdk/rank_fixture.h"

namespace ZembraSDK {
namespace {

using Testing::LoopbackServer;
using ZembraFramework::Utility::Ecryption;

// Encodes the exact JSON text, so a different key, number format or spacing in the score object
// gives a different expected string.
std::string Content(const std::string& json) { return Ecryption::Base64Encrypt(json); }

class RankSubmit : public RankFixture {
 protected:
  void SetUp() override {
    RankFixture::SetUp();
    server.Answer(kSavePath, [this](const LoopbackServer::Received&) { return reply; });
    server.Answer(kLocationPath, [this](const LoopbackServer::Received&) { return location; });
  }
  // The one submission the backend got, or an empty request after a failure.
  LoopbackServer::Received Sent() const {
    // The first match is returned, so this suits tests that submit once; after several submissions
    // it would give the oldest.
    for (const auto& r : server.Requests())
      if (r.path == kSavePath) return r;
    return {};
  }

  LoopbackServer::Reply reply{200, R"({"msg":"ok","code":200})", "application/json"};
  // The data field is one string in brackets, not a JSON array. Its second item is taken as the
  // province and its third as the city.
  LoopbackServer::Reply location{200, R"({"code":200,"msg":"ok","data":"[China,Guangdong,Shenzhen]"})",
                                 "application/json"};
};

TEST_F(RankSubmit, EachFormPostsTheBase64ScoreObjectAndTheExtraFieldsInOrder) {
  const struct {
    const char* name;
    // A callable for each row lets the different overloads share one loop and one set of checks.
    std::function<void(RankManager&, Heard&)> submit;
    // Compared as text, so the order of fields counts: rankContents first, then extendField, or
    // userName and avatar. An integer score is written as 120, a fractional one as 2.5 and a text
    // score in quotes.
    std::string body;
  } cases[] = {
      {"integer score", [](RankManager& r, Heard& h) { r.SetRank("level1", 120, h.Suc(), h.Fail()); },
       R"({"rankContents":")" + Content(R"({"level1":120})") + "\"}"},
      {"text and fraction", [](RankManager& r, Heard& h) { r.SetRank("best", std::string("9.5s"), h.Suc(), h.Fail()); },
       R"({"rankContents":")" + Content(R"({"best":"9.5s"})") + "\"}"},
      {"with extendField", [](RankManager& r, Heard& h) { r.SetRank("level1", 2.5, "skin=3", h.Suc(), h.Fail()); },
       R"({"rankContents":")" + Content(R"({"level1":2.5})") + R"(","extendField":"skin=3"})"},
      {"with the user record, location off",
       [](RankManager& r, Heard& h) { r.SetRankWithUserInfo("level1", 7, h.Suc(), h.Fail()); },
       R"({"rankContents":")" + Content(R"({"level1":7})") +
           R"(","userName":"Eater","avatar":"https://pics.example/a.png"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;
    // The server keeps the requests of earlier rows. Comparing with this count shows that the row
    // added exactly one, which makes the last request the one to inspect.
    const size_t before = server.RequestCount(kSavePath);
    c.submit(rank(), heard);
    ASSERT_TRUE(Settle(heard));
    EXPECT_EQ(heard.successes, 1);
    EXPECT_TRUE(heard.failures.empty());
    ASSERT_EQ(server.RequestCount(kSavePath), before + 1);
    const auto sent = server.Requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, c.body);
    // What the platform supplies as HTTP headers must all arrive with the submission, with
    // unchanged values.
    for (const auto& [name, value] : sdk->GetHttpHeader()) {
      SCOPED_TRACE(name);
      EXPECT_EQ(sent.Header(name), value);
    }
  }
  EXPECT_EQ(server.RequestCount(kLocationPath), 0u) << "location is off by default";
}

TEST_F(RankSubmit, EveryReplyButCode200FailsOnceWithItsReason) {
  const std::string refused = Testing::RefusedUrl("/");
  // The HTTP status and the code in the body are judged separately. Status 200 with code 403 fails
  // and names 403, a missing code is reported as 0, and status 503 fails with the response body,
  // here "busy".
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    bool accepted;
    std::string failText;  // for a parse failure: the start of the parser's message
  } cases[] = {
      {"accepted", {200, R"({"code":200})"}, false, true, ""},
      {"another code", {200, R"({"code":403,"msg":"banned"})"}, false, false, "saveRankArchive fail code:403"},
      {"no code", {200, R"({"msg":"?"})"}, false, false, "saveRankArchive fail code:0"},
      {"unparsable", {200, "<html>502</html>"}, false, false, "[json.exception.parse_error"},
      {"empty", {200, ""}, false, false, "empty reply"},
      {"server error status", {503, "busy"}, false, false, "busy"},
      {"refused connection", {}, true, false, ""},
  };
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    // Assigned for each row, so the order of the rows does not matter to the address in use.
    ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refused : backend;
    Heard heard;
    rank().SetRank("level1", 1, heard.Suc(), heard.Fail());
    ASSERT_TRUE(Settle(heard));
    // Counts both callbacks together, so a submission that reported success and failure would be
    // caught here.
    EXPECT_EQ(heard.Outcomes(), 1);
    EXPECT_EQ(heard.successes, c.accepted ? 1 : 0);
    if (!c.accepted) {
      ASSERT_EQ(heard.failures.size(), 1u);
      EXPECT_TRUE(heard.failures[0].starts_with(c.failText)) << heard.failures[0];
    }
  }
}

TEST_F(RankSubmit, LocationOnAddsTheStoredCityAndProvinceWithoutALookup) {
  SDKConfig::SetRankWithLocation = true;
  // With both values in storage the lookup is skipped; the next test stores just the city and does
  // cause one.
  StoragerManager::Instance().SetString("rank_city", "Hangzhou");
  StoragerManager::Instance().SetString("rank_province", "Zhejiang");
  Heard heard;
  rank().SetRankWithUserInfo("level1", 7, heard.Suc(), heard.Fail());
  ASSERT_TRUE(Settle(heard));
  EXPECT_EQ(heard.successes, 1);
  EXPECT_EQ(server.RequestCount(kLocationPath), 0u);
  EXPECT_EQ(Sent().body, R"({"rankContents":")" + Content(R"({"level1":7})") +
                             R"(","userName":"Eater","avatar":"https://pics.example/a.png",)"
                             R"("city":"Hangzhou","province":"Zhejiang"})");
}

TEST_F(RankSubmit, LocationOnWithNothingStoredLooksUpStoresAndThenSubmits) {
  SDKConfig::SetRankWithLocation = true;
  SDKConfig::ArchivesAddPrefix = true;
  SDKConfig::GameName = "g1";
  // Written after the prefix is switched on, so it lands under g1rank_city, the same key the
  // lookup result is later stored under.
  StoragerManager::Instance().SetString("rank_city", "Hangzhou");  // a city alone does not do
  Heard heard;
  rank().SetRankWithUserInfo("level1", 7, heard.Suc(), heard.Fail());
  ASSERT_TRUE(Settle(heard));
  EXPECT_EQ(heard.successes, 1);
  EXPECT_EQ(server.RequestCount(kLocationPath), 1u);
  // The pair comes entirely from the lookup. The stored Hangzhou is replaced, not combined with
  // the province that was looked up.
  EXPECT_TRUE(Sent().body.ends_with(R"("city":"Shenzhen","province":"Guangdong"})")) << Sent().body;
  EXPECT_EQ(rank()._city, "Shenzhen");
  EXPECT_EQ(rank()._province, "Guangdong");
  // Through the storage wrapper: prefixed and pooled for the cloud archive.
  EXPECT_EQ(Engine::Preferences::GetString("g1rank_province"), "Guangdong");
  ASSERT_NE(ArchivesManager::Instance().Pooled("g1rank_city"), nullptr);
}

TEST_F(RankSubmit, AFailedStepBeforeTheSubmissionFailsOnceAndPostsNothing) {
  // The rows fail at successive steps: the user record, the code of the lookup reply, its parsing,
  // and the split of its text. "[China,Guangdong]" has two items, so the third, the city, is
  // missing.
  const struct {
    const char* name;
    bool userFails;
    LoopbackServer::Reply location;
    std::string failText;
  } cases[] = {
      {"user record refused", true, {}, "not logged in"},
      {"lookup refused", false, {200, R"({"code":500,"msg":"no ip"})"}, R"({"code":500,"msg":"no ip"})"},
      {"lookup unparsable", false, {200, "{"}, "[json.exception.parse_error"},
      {"lookup without a city",
       false,
       {200, R"({"code":200,"data":"[China,Guangdong]"})"},
       "GetLocation.error the location holds no city"},
  };
  SDKConfig::SetRankWithLocation = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a user the record cannot be fetched. The end of the loop puts one back, so the next
    // row gets as far as the lookup.
    if (c.userFails) sdk->user.reset();
    location = c.location;
    Heard heard;
    rank().SetRankWithUserInfo("level1", 7, heard.Suc(), heard.Fail());
    ASSERT_TRUE(Settle(heard));
    ASSERT_EQ(heard.failures.size(), 1u);
    EXPECT_EQ(heard.successes, 0);
    EXPECT_TRUE(heard.failures[0].starts_with(c.failText)) << heard.failures[0];
    sdk->user = DataStruct::UserInfo{"Eater", ""};
  }
  // Checked after the loop, so it covers all four rows: no score was posted, and no city was
  // stored from a failed lookup.
  EXPECT_EQ(server.RequestCount(kSavePath), 0u);
  EXPECT_FALSE(StoragerManager::Instance().HasKey("rank_city"));
}

TEST_F(RankSubmit, NoPlatformOrAKeyThatIsNotUtf8FailsAtOnceWithoutARequest) {
  Heard broken;
  // The byte 0xff cannot occur in UTF-8, so the score object cannot be written as JSON. The
  // failure is checked without a step in between, which shows that the callback runs inside the
  // call.
  rank().SetRank(std::string("lv\xff"), 1, broken.Suc(), broken.Fail());
  ASSERT_EQ(broken.failures.size(), 1u);
  EXPECT_TRUE(broken.failures[0].starts_with("RankManager.SetRank.error ")) << broken.failures[0];

  // The platform component goes with its object; the step lets the destruction take effect before
  // the next submissions.
  world->Destroy(root);
  Step();
  Heard heard;
  rank().SetRank("level1", 1, heard.Suc(), heard.Fail());
  rank().SetRankWithUserInfo("level1", 1, heard.Suc(), heard.Fail());
  EXPECT_EQ(heard.failures, (std::vector<std::string>{"RankManager.SetRank.error no platform",
                                                      "RankManager.SetRankWithUserInfo.error no platform"}));
  // A few frames give a request that was wrongly queued the chance to go out before the count is
  // read.
  Step(3);
  EXPECT_EQ(server.RequestCount(kSavePath), 0u);
  EXPECT_EQ(heard.successes, 0);
}

}  // namespace
}  // namespace ZembraSDK
