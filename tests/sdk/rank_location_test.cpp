/*
 * Exercises the lookup of the player's province and city through the rank manager, with the
 * loopback backend giving the location. The reply's data is one text in brackets, split at its
 * commas, whose second and third items are the province and the city. A good lookup is stored, and
 * a stored province can answer later calls without a request, while the city is looked up each
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/archives_manager.h"
#include "tests/sdk/rank_fixture.h"

namespace ZembraSDK {
namespace {

using Testing::LoopbackServer;

class RankLocation : public RankFixture {
 protected:
  void SetUp() override {
    RankFixture::SetUp();
    server.Answer(kLocationPath, [this](const LoopbackServer::Received&) { return reply; });
  }
  size_t Lookups() const { return server.RequestCount(kLocationPath); }

  // The data is a JSON string that looks like a list, not a JSON array; a real array is one of the
  // failing replies below.
  LoopbackServer::Reply reply{200, R"({"code":200,"msg":"ok","data":"[中国,广东,深圳]"})", "application/json"};
};

TEST_F(RankLocation, TheLookupGivesTheSecondItemAsProvinceAndTheThirdAsCityAndStoresThem) {
  Heard province, city;
  rank().GetProvince(province.Text(), province.Fail());
  rank().GetCity(city.Text(), city.Fail());
  ASSERT_TRUE(StepUntil([&] { return province.Outcomes() + city.Outcomes() == 2; }));
  EXPECT_EQ(province.text, "广东");
  EXPECT_EQ(city.text, "深圳");
  EXPECT_EQ(rank()._province, "广东");
  EXPECT_EQ(StoragerManager::Instance().GetString("rank_province"), "广东");
  EXPECT_EQ(StoragerManager::Instance().GetString("rank_city"), "深圳");
  // The fixture started the archive pool, so storing the city must also have put it there.
  EXPECT_NE(ArchivesManager::Instance().Pooled("rank_city"), nullptr);
  EXPECT_TRUE(log.Contains("ZB.GetLocation.data = [中国,广东,深圳]"));
  const auto sent = server.Requests().back();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.Header("openid"), "open-1");
}

TEST_F(RankLocation, AStoredProvinceAnswersWithoutALookupUnlessRealIsAsked) {
  rank().SetProvince("浙江");
  Heard stored;
  rank().GetProvince(stored.Text(), stored.Fail());
  // Checked before any frame is stepped, so the answer came within the call.
  EXPECT_EQ(stored.text, "浙江") << "answered at once";
  Step(3);
  EXPECT_EQ(Lookups(), 0u);

  Heard real;
  // The last argument asks for a real lookup, which passes over the stored province.
  rank().GetProvince(real.Text(), real.Fail(), true);
  ASSERT_TRUE(Settle(real));
  EXPECT_EQ(real.text, "广东");
  EXPECT_EQ(Lookups(), 1u);

  // The city is always looked up, stored or not.
  rank().SetCity("杭州");
  Heard city;
  rank().GetCity(city.Text(), city.Fail(), false);
  ASSERT_TRUE(Settle(city));
  EXPECT_EQ(city.text, "深圳");
  EXPECT_EQ(Lookups(), 2u);
}

TEST_F(RankLocation, AnUnusableLookupFailsOnceAndKeepsWhatWasStored) {
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool provinceFails;  // a list with a province but no city still serves GetProvince
    std::string failText;
  } cases[] = {
      {"another code", {200, R"({"code":500,"data":"[a,b,c]"})"}, true, R"({"code":500,"data":"[a,b,c]"})"},
      {"no data", {200, R"({"code":200})"}, true, R"({"code":200})"},
      {"unparsable", {200, "{,"}, true, "[json.exception.parse_error"},
      {"data is not a text", {200, R"({"code":200,"data":["a","b","c"]})"}, true, "data: expected a string"},
      {"only a country", {200, R"({"code":200,"data":"[中国]"})"}, true, "GetLocation.error the location holds no "},
      {"no city", {200, R"({"code":200,"data":"[中国,广东]"})"}, false, "GetLocation.error the location holds no city"},
      {"server error status", {502, "bad gateway"}, true, "bad gateway"},
  };
  // Stored beforehand so that each failed lookup has a value it could wrongly overwrite.
  rank().SetCity("杭州");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    Heard province, city;
    // Asks for a real lookup because the "no city" case succeeds for the province; a province
    // stored then would answer the next case without reaching the server.
    rank().GetProvince(province.Text(), province.Fail(), true);
    rank().GetCity(city.Text(), city.Fail());
    ASSERT_TRUE(StepUntil([&] { return province.Outcomes() + city.Outcomes() == 2; }));
    Step(3);
    EXPECT_EQ(province.Outcomes(), 1);
    EXPECT_EQ(province.failures.size(), c.provinceFails ? 1u : 0u);
    ASSERT_EQ(city.failures.size(), 1u);
    // Only the start is compared, as the parse error goes on with the JSON library's own details
    // and "holds no " is followed by the name of the lacking item.
    EXPECT_TRUE(city.failures[0].starts_with(c.failText)) << city.failures[0];
    EXPECT_EQ(StoragerManager::Instance().GetString("rank_city"), "杭州");
  }
}

}  // namespace
}  // namespace ZembraSDK
