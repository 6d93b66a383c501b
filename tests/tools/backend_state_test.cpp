// What the stand-in keeps and hands back: archives, boards, real-name checks, documents.
#include "tests/tools/backend_fixture.h"

namespace Backend {
namespace {

using BackendStateTest = BackendFixture;

// An archive entry is JSON text inside JSON, not a nested object: Category(1, "Level", 3) gives
// {"t":1,"k":"Level","v":3} as a string. Its k has to repeat the key it is stored under.
std::string Category(int type, const std::string& key, const Json& value) {
  return Json{{"t", type}, {"k", key}, {"v", value}}.dump();
}

// Follows one player's archive through three uploads. Version 1 brings Level 3 and Skin red;
// version 2 brings Level 4 and Volume 0.5 and leaves Skin alone; a late version 1 turns Skin blue
// while the version stays 2.
TEST_F(BackendStateTest, ArchiveUploadsOfBothVariantsMergeAndBothDownloadsReadTheWhole) {
  const Json plain{{"Level", Category(1, "Level", 3)}, {"Skin", Category(0, "Skin", "red")}};
  auto result = Post(
      "/mini/archives/saveArchives",
      Json{{"archivesVersion", "1"}, {"gameVersion", "1"}, {"archivesContent", WireCodec::Base64Encode(plain.dump())}}
          .dump());
  ASSERT_TRUE(result);
  ASSERT_EQ(BodyOf(result)["code"], 200);

  // This path takes a raw gzip body, so the version numbers travel as headers rather than as JSON
  // fields.
  httplib::Headers binary = SdkHeaders("application/octet-stream");
  binary.emplace("archivesVersion", "2");
  binary.emplace("gameVersion", "1");
  const Json gz{{"Level", Category(1, "Level", 4)}, {"Volume", Category(2, "Volume", 0.5)}};
  result = Post("/mini/archives/mongoSaveArchives", WireCodec::Gzip(gz.dump()), binary);
  ASSERT_TRUE(result);
  ASSERT_EQ(BodyOf(result)["code"], 200);

  // A new device of the same player learns the version at login, then downloads.
  result = Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1");
  EXPECT_EQ(BodyOf(result)["data"]["archivesVersion"], 2);
  // ordered_json compares objects in key order, so the merged archive has to list Level, Skin and
  // Volume in this sequence.
  const Json expected{
      {"Level", Category(1, "Level", 4)}, {"Skin", Category(0, "Skin", "red")}, {"Volume", Category(2, "Volume", 0.5)}};

  result = Get("/mini/archives/getArchivesCategory?gameVersion=1");
  const Json reply = BodyOf(result);
  EXPECT_EQ(reply["data"]["archivesVersion"], 2);
  EXPECT_EQ(Json::parse(*WireCodec::Base64Decode(reply["data"]["archivesContent"].get<std::string>())), expected);

  result = Get("/mini/archives/mongoGetArchives?gameVersion=1");
  // Here the whole reply is gzipped and archivesContent is plain JSON text, while the category
  // download sends JSON whose archivesContent is Base64.
  const auto unzipped = WireCodec::Gunzip(result->body);
  ASSERT_TRUE(unzipped);
  const Json mongo = Json::parse(*unzipped);
  EXPECT_EQ(mongo["archivesVersion"], 2);
  EXPECT_EQ(Json::parse(mongo["archivesContent"].get<std::string>()), expected);

  // An older device's upload changes its keys but never lowers the version.
  result = Post("/mini/archives/saveArchives",
                Json{{"archivesVersion", "1"},
                     {"gameVersion", "1"},
                     {"archivesContent", WireCodec::Base64Encode(Json{{"Skin", Category(0, "Skin", "blue")}}.dump())}}
                    .dump());
  const auto archives = DumpOf("archive");
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0]["version"], 2);
  EXPECT_EQ(archives[0]["content"]["Skin"]["v"], "blue");
}

// The two downloads report a missing archive in their own ways: one by code 404 in its JSON, the
// other by a gzip reply that still unpacks and parses.
TEST_F(BackendStateTest, APlayerWithoutAnArchiveGetsNothingToRead) {
  EXPECT_EQ(BodyOf(Get("/mini/archives/getArchivesCategory?gameVersion=1"))["code"], 404);
  const Json mongo = Json::parse(*WireCodec::Gunzip(Get("/mini/archives/mongoGetArchives?gameVersion=1")->body));
  EXPECT_EQ(mongo["archivesContent"], "");
}

// Refused numbers get code 400 but are recorded all the same, with accepted false, so all five
// checks appear in the dump in the order sent.
TEST_F(BackendStateTest, RealNameChecksAcceptFifteenOrEighteenCharactersAndKeepNoNumber) {
  struct Case {
    const char* name;
    std::string id;
    int code;
    int adult;
  };
  // The birth date sits inside the number: 2026 - 8 gives the year 2018 and the id
  // 11010120180101123X. An adult of -1 marks a refusal, where there is no isAdult to compare.
  const Case cases[] = {
      {"18 characters, adult", "11010119900101123X", 200, 1},
      {"15 characters, adult", "110101900101123", 200, 1},
      {"18 characters, a child", "110101" + std::to_string(2026 - 8) + "0101123X", 200, 0},
      {"17 characters", "11010119900101123", 400, -1},
      {"empty", "", 400, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = BodyOf(Post("/app/antiAddiction/authenticationCheck",
                                   Json{{"idNum", c.id}, {"realName", "Li Lei"}, {"uuid", "uuid-1"}}.dump()));
    EXPECT_EQ(reply["code"], c.code);
    if (c.code == 200) {
      EXPECT_EQ(reply["data"]["isAdult"], c.adult);
      EXPECT_FALSE(reply["data"]["pi"].get<std::string>().empty());
    } else {
      EXPECT_FALSE(reply["msg"].get<std::string>().empty());
    }
  }
  const auto checks = DumpOf("realName");
  ASSERT_EQ(checks.size(), 5u);
  // Only the last four characters survive; the other 14 of 18 are starred. The name is left out of
  // every record.
  EXPECT_EQ(checks[0]["idNum"], "**************123X");
  EXPECT_EQ(checks[0]["accepted"], true);
  EXPECT_EQ(checks[3]["accepted"], false);
  for (const Json& check : checks) EXPECT_FALSE(check.contains("realName"));
}

// The documents are asked for without any SDK headers and must still be served.
TEST_F(BackendStateTest, DocumentsAreServedAndRecorded) {
  const std::string folder = "/comm/company/zembra/app/src/main/assets/";
  const auto policy = Get(folder + "privacypolicy.txt", {});
  ASSERT_TRUE(policy);
  EXPECT_EQ(policy->status, 200);
  EXPECT_NE(policy->body.find("Privacy policy"), std::string::npos);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto page = Get(folder + "agreement_" + std::to_string(n) + ".jpg", {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Type"), "image/jpeg");
    ASSERT_GT(page->body.size(), 2u);
    // ff d8 is the marker that opens a JPEG. The cast matters where char is signed: ff would read
    // as -1 and never equal 0xFF.
    EXPECT_EQ(static_cast<unsigned char>(page->body[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(page->body[1]), 0xD8);
  }
  EXPECT_EQ(DumpOf("document").size(), 4u);
}

// Player a posts 50 and later 80 to board 1, which then ranks a 80, b 70, c 60. Board 9 is set up
// as a province board and adds up instead: East 5 + 6 = 11 from two players, West 7.
TEST_F(BackendStateTest, BoardsRankPlayersByScoreAndProvinceBoardsSumThem) {
  BackendConfig config = BackendConfig::Defaults();
  config.provinceBoards = {9};
  // SetUp has already started a server with the default boards; Start stops it and opens a new one
  // over the same data directory.
  Start({}, config);
  struct Score {
    const char* openId;
    int board;
    int value;
    const char* province;
  };
  for (const Score& s :
       {Score{"a", 1, 50, "East"}, Score{"b", 1, 70, "West"}, Score{"c", 1, 60, "East"}, Score{"a", 1, 80, "East"},
        Score{"a", 9, 5, "East"}, Score{"b", 9, 7, "West"}, Score{"c", 9, 6, "East"}}) {
    httplib::Headers headers = SdkHeaders();
    headers.erase("openid");
    headers.emplace("openid", s.openId);
    const std::string content = Json{{std::to_string(s.board), s.value}}.dump();
    const auto result =
        Post("/mini/archives/saveRankArchive",
             Json{{"rankContents", WireCodec::Base64Encode(content)}, {"userName", s.openId}, {"province", s.province}}
                 .dump(),
             headers);
    ASSERT_EQ(BodyOf(result)["code"], 200);
  }
  const Json board = BodyOf(Get("/mini/archives/getRankArchive?openId=c&paramId=1"))["data"];
  ASSERT_EQ(board["rankList"].size(), 3u);
  EXPECT_EQ(board["rankList"][0]["openId"], "a");
  EXPECT_EQ(board["rankList"][0]["value"], "80");
  EXPECT_EQ(board["rankList"][1]["openId"], "b");
  EXPECT_EQ(board["userInfo"]["openId"], "c");
  EXPECT_EQ(board["userInfo"]["rank"], 3);

  const Json provinces = BodyOf(Get("/mini/archives/getRankArchive?openId=c&paramId=9"))["data"];
  EXPECT_EQ(provinces["East"]["count"], 2);
  EXPECT_EQ(provinces["East"]["sum"], 11);
  EXPECT_EQ(provinces["West"]["sum"], 7);
  EXPECT_EQ(provinces.begin().key(), "East");
}

// data arrives as JSON text and is held parsed; expire arrives as "3600" and is held as a number.
// A second cancel finds nothing left and gets 404.
TEST_F(BackendStateTest, SubscriptionsAreKeptUntilCancelled) {
  const std::string form =
      R"({"template_id":"daily","data":"{\"thing1\":{\"value\":\"x\"}}","expire":"3600","messageType":"1"})";
  EXPECT_EQ(BodyOf(Post("/mini/subscribe/subscribeMessage", form))["code"], 200);
  auto held = DumpOf("subscription");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0]["data"]["thing1"]["value"], "x");
  EXPECT_EQ(held[0]["expire"], 3600);
  EXPECT_EQ(BodyOf(Post("/mini/subscribe/cancelSubscribe", R"({"template_id":"daily","messageType":"1"})"))["code"],
            200);
  EXPECT_TRUE(DumpOf("subscription").empty());
  EXPECT_EQ(BodyOf(Post("/mini/subscribe/cancelSubscribe", R"({"template_id":"daily","messageType":"1"})"))["code"],
            404);
}

// With these options the first six answers fail and the seventh is sound. Nothing is stored for a
// failed answer, so seven identical posts leave one event.
TEST_F(BackendStateTest, FaultedAnswersFailEachWayAndKeepNothingUntilTheLimit) {
  Start({1.0, 7, 6, 0, 0.05});
  httplib::Headers batch = SdkHeaders();
  batch.emplace("miniPlatform", "1");
  int failed = 0;
  for (int i = 0; i < 6; ++i) {
    const auto result = Post("/app/events/batchOutputConsumeRecord", R"([{"eventName":"e"}])", batch);
    // A 500, or a reply cut off or never finished: the client sees no success either way.
    if (!result || result->status == 500) ++failed;
  }
  EXPECT_EQ(failed, 6);
  EXPECT_TRUE(Dump().empty());
  const auto sound = Post("/app/events/batchOutputConsumeRecord", R"([{"eventName":"e"}])", batch);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->status, 200);
  EXPECT_EQ(DumpOf("event").size(), 1u);
}

// The draws depend on the seed: two plans with seed 5 agree over 200 draws, and seed 6 departs
// from them.
TEST(FaultPlanTest, TheSameSeedFailsTheSameAnswers) {
  auto draw = [](std::uint64_t seed) {
    FaultPlan plan(0.3, seed);
    std::vector<Fault> faults;
    for (int i = 0; i < 200; ++i) faults.push_back(plan.Next());
    return faults;
  };
  const auto first = draw(5);
  EXPECT_EQ(first, draw(5));
  EXPECT_NE(first, draw(6));
  // 200 draws at 0.3 should fail about 60 times; the limits of 30 and 90 leave wide room on both
  // sides.
  const auto failed = std::count_if(first.begin(), first.end(), [](Fault f) { return f != Fault::None; });
  EXPECT_GT(failed, 30);
  EXPECT_LT(failed, 90);
  for (Fault kind : {Fault::ServerError, Fault::Stall, Fault::CloseMidReply})
    EXPECT_NE(std::find(first.begin(), first.end(), kind), first.end());
}

}  // namespace
}  // namespace Backend
