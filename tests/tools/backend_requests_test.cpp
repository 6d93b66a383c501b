// Requests the stand-in must refuse, and the header sets it checks.
#include "tests/tools/backend_fixture.h"

namespace Backend {
namespace {

using BackendRequestsTest = BackendFixture;

// Drops every entry under the name, since the header map may hold several.
httplib::Headers Without(const char* name) {
  httplib::Headers headers = SdkHeaders();
  headers.erase(name);
  return headers;
}

std::string Base64(const std::string& text) { return WireCodec::Base64Encode(text); }

// Every case names a fragment of the message expected for it, so a request refused for some other
// reason fails the test too. All cases share one store, so one look at the dump covers them.
TEST_F(BackendRequestsTest, MalformedRequestsGet400WithAMessageAndLeaveNothingStored) {
  struct Case {
    const char* name;
    const char* method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    const char* msg;
  };
  const std::string login = "/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1";
  // SdkHeaders has no miniPlatform, and the batch path asks for it. The broken batches carry it so
  // that their bodies are what gets refused; the case without it sends a sound body instead.
  httplib::Headers batch = SdkHeaders();
  batch.emplace("miniPlatform", "1");
  const Case cases[] = {
      {"login without uuid", "GET", login, "", Without("uuid"), "missing header uuid"},
      {"login without umid", "GET", login, "", Without("umid"), "missing header umid"},
      {"login with a text version", "GET", "/mini/login/login?dataVersion=0&gameVersion=x", "", SdkHeaders(),
       "\"gameVersion\" must be a decimal integer"},
      {"batch not JSON", "POST", "/app/events/batchOutputConsumeRecord", "[{\"eventName\":", batch, "JSON array"},
      {"batch without its header", "POST", "/app/events/batchOutputConsumeRecord", "[{\"eventName\":\"a\"}]",
       SdkHeaders(), "missing header miniPlatform"},
      {"batch event without a name", "POST", "/app/events/batchOutputConsumeRecord",
       "[{\"eventName\":\"a\"},{\"n\":1}]", batch, "eventName"},
      {"level record with a text level", "POST", "/mini/events/levelRecord",
       R"({"gameVersion":"1","level":"one","model":"normal","time":"0","type":"0"})", SdkHeaders(), "\"level\""},
      {"level record as form text", "POST", "/mini/events/levelRecord", "level=1", SdkHeaders(), "JSON object"},
      {"ad record with an unknown action", "POST", "/mini/events/adRecord",
       R"({"action":"watch","advertId":"a","type":"reward","clientTime":"1"})", SdkHeaders(), "action"},
      {"share without its headers", "POST", "/mini/events/shareEvents", "", SdkHeaders(), "missing header location"},
      {"plain archive not Base64", "POST", "/mini/archives/saveArchives",
       R"({"archivesVersion":"1","gameVersion":"1","archivesContent":"%%%"})", SdkHeaders(), "Base64"},
      {"archive entry of another key", "POST", "/mini/archives/saveArchives",
       Json{{"archivesVersion", "1"},
            {"gameVersion", "1"},
            {"archivesContent", Base64(R"({"Level":"{\"t\":1,\"k\":\"Coins\",\"v\":3}"})")}}
           .dump(),
       SdkHeaders(), "not a category"},
      {"gzip archive as JSON", "POST", "/mini/archives/mongoSaveArchives", "{}", SdkHeaders(),
       "Content-Type must be application/octet-stream"},
      {"score with two keys", "POST", "/mini/archives/saveRankArchive",
       Json{{"rankContents", Base64(R"({"1":5,"2":6})")}}.dump(), SdkHeaders(), "one key"},
      {"subscription data not JSON", "POST", "/mini/subscribe/subscribeMessage",
       R"({"template_id":"t","data":"{","expire":"1","messageType":"1"})", SdkHeaders(), "\"data\""},
      {"real-name check for someone else", "POST", "/app/antiAddiction/authenticationCheck",
       R"({"idNum":"110101199001011234","realName":"A","uuid":"other"})", SdkHeaders(), "uuid"},
      {"BI batch without events", "POST", "/v1/track/bi-app", R"({"$uid":"u","$client":"c","$timezone":"+08"})",
       Signed(R"({"$uid":"u","$client":"c","$timezone":"+08"})"), "$events"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A GET case leaves its body unused. Post takes the content type from the headers it is given,
    // so the form text and the "{}" for the gzip path both go out labelled as JSON.
    const auto result = std::string(c.method) == "GET" ? Get(c.path, c.headers) : Post(c.path, c.body, c.headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    const Json reply = BodyOf(result);
    EXPECT_EQ(reply.value("code", 0), 400);
    EXPECT_NE(reply.value("msg", "").find(c.msg), std::string::npos) << reply.value("msg", "");
  }
  // Refusal is whole: the batch whose first event is fine and whose second has no name must not
  // leave the first behind, and a refused login leaves no login line.
  EXPECT_TRUE(Dump().empty());
}

// device goes out with an empty value and userTag is not sent at all; both are accepted and read
// back as empty text. Leaving out uuid or umid is refused instead, as the malformed cases show.
TEST_F(BackendRequestsTest, HeadersWithEmptyValuesStillMakeACompleteSet) {
  httplib::Headers headers = SdkHeaders();
  headers.erase("device");
  headers.emplace("device", "");
  headers.erase("userTag");
  const auto result = Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1", headers);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  const auto logins = DumpOf("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["headers"]["device"], "");
  EXPECT_EQ(logins[0]["headers"]["userTag"], "");
  EXPECT_EQ(logins[0]["headers"]["uuid"], "uuid-1");
}

// The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte character that 28, a plain
// "(", cannot finish. One text arrives in a header and the other in a JSON body, so both ways in
// are covered.
TEST_F(BackendRequestsTest, TextThatIsNotUtf8IsRefusedRatherThanKept) {
  httplib::Headers headers = SdkHeaders();
  headers.erase("userTag");
  headers.emplace("userTag", "\xff\xfe");
  const auto login = Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1", headers);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
  httplib::Headers batch = SdkHeaders();
  batch.emplace("miniPlatform", "1");
  const auto event = Post("/app/events/batchOutputConsumeRecord", "[{\"eventName\":\"\xc3\x28\"}]", batch);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->status, 400);
  EXPECT_TRUE(Dump().empty());
}

// The paths differ in what is unknown: the route itself, the company, or a page number past the
// three agreements that are served. Each reply is still JSON with a message.
TEST_F(BackendRequestsTest, UnknownPathsAndCompaniesAre404) {
  for (const char* path : {"/mini/nothing", "/comm/company/other/app/src/main/assets/privacypolicy.txt",
                           "/comm/company/zembra/app/src/main/assets/agreement_4.jpg"}) {
    SCOPED_TRACE(path);
    const auto result = Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_FALSE(BodyOf(result).value("msg", "").empty());
  }
  EXPECT_TRUE(Dump().empty());
}

// The body is the same in every case; only path and headers vary. The answers tell the failures
// apart: 401 for a signature made with another key, 400 for none at all, 404 for an unknown
// application.
TEST_F(BackendRequestsTest, TheCollectorKeepsOnlyBatchesSignedWithTheApplicationsKey) {
  const std::string body = BiBody();
  struct Case {
    const char* name;
    std::string path;
    httplib::Headers headers;
    int status;
  };
  // The signature here is correct, so the added umid alone must cause the refusal.
  httplib::Headers withSdkHeader = Signed(body);
  withSdkHeader.emplace("umid", "game-key");
  const Case cases[] = {
      {"signed with another key", "/v1/track/bi-app", Signed(body, "guess"), 401},
      {"unsigned", "/v1/track/bi-app", {{"Content-Type", "application/json"}}, 400},
      {"unknown application", "/v1/track/other", Signed(body), 404},
      {"with the game backend's headers", "/v1/track/bi-app", withSdkHeader, 400},
      {"signed", "/v1/track/bi-app", Signed(body), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Post(c.path, body, c.headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
  }
  // Five posts, one kept: uid comes from the batch's $uid and event from the single entry of
  // $events.
  const auto kept = DumpOf("bi");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["app"], "bi-app");
  EXPECT_EQ(kept[0]["uid"], "open-1");
  EXPECT_EQ(kept[0]["event"]["$action"], "$login");
}

}  // namespace
}  // namespace Backend
