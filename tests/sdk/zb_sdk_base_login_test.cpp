/*
 * Runs the online login against a local HTTP server and checks what the caller, the platform
 * hooks, the event subscribers and the stored data each see. An accepted reply is taken into the
 * login data first, then goes to the success hook, which tells the caller, then to the
 * GetOnlineDataSuc event, and ends with the completion hook. Where an error happens on that path
 * decides who hears of it: before the caller was told it becomes a failure, afterwards it is only
 * logged. Each login that a living platform finishes gives the caller one outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_event.h"
#include "tests/sdk/login_reply_sample.h"
#include "tests/sdk/sdk_base_fixture.h"
#include "tests/support/header_lines.h"
#include "tests/support/raw_http_capture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Testing::LoopbackServer;

// Records the hooks the login calls, in order; can call suc from its hook as platforms do.
class RecordingPlatform : public ZBSDKBase {
 public:
  std::vector<std::string> hooks;
  bool callsSuc = true;
  bool throwsInHook = false;

  // Runs the base hook, records the call and only then may throw, so "suc" appears in hooks even
  // when the hook breaks. On a throw the caller has not yet heard of success.
  void GetOnLineDataSuc(Action suc, TextAction fail) override {
    ZBSDKBase::GetOnLineDataSuc(suc, fail);
    hooks.push_back("suc");
    if (throwsInHook) throw std::runtime_error("hook broke");
    if (callsSuc && suc) suc();
  }
  void GetOnLineDataComplete(bool accepted) override {
    ZBSDKBase::GetOnLineDataComplete(accepted);
    // Login waits for a text that begins with "complete", so both forms must keep that beginning.
    hooks.push_back(accepted ? "complete:true" : "complete:false");
  }
};

// What the caller of GetOnLineData heard.
struct Heard {
  int successes = 0;
  std::vector<std::string> failures;
  // Adds both kinds together, so a caller told twice, or told of both success and failure, gives
  // more than 1.
  int Outcomes() const { return successes + static_cast<int>(failures.size()); }
};

class ZBSDKBaseLogin : public SdkBaseFixtureOf<RecordingPlatform> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    // The handler reads reply when a request arrives, so a test can change the answer between
    // logins without registering it again.
    server.Answer("/mini/login/login", [this](const LoopbackServer::Received&) { return reply; });
    sdk->Init();
  }
  // Logs in and steps until the platform reported completion.
  Heard Login() {
    Heard heard;
    // Emptied first, or the completion of an earlier login would end the wait below at once.
    sdk->hooks.clear();
    sdk->GetOnLineData([&heard] { ++heard.successes; },
                       [&heard](const std::string& text) { heard.failures.push_back(text); });
    EXPECT_TRUE(StepUntil([&] { return !sdk->hooks.empty() && sdk->hooks.back().starts_with("complete"); }));
    return heard;
  }
  // The tag is pasted into the JSON as it is, so it must not contain quotes or backslashes.
  static std::string Reply(const std::string& userTag) {
    return R"({"code":200,"msg":"ok","data":{"userTag":")" + userTag + R"(","gameConfig":{"ad_offer":1}}})";
  }

  LoopbackServer::Reply reply{200, Reply("t1"), "application/json"};
};

TEST_F(ZBSDKBaseLogin, TheRequestCarriesThePathAndTheHeaderSetInOrder) {
  Testing::RawHttpCapture capture;
  // Sends the login to the raw capture instead of the fixture's server, because the order of the
  // headers has to be read from the bytes that were sent.
  ZembraFramework::FrameworkConfig::BaseUrl = capture.Url("/");
  // Stored before the login so that the header set includes a user tag; a kept tag is not replaced
  // later, so the set read after the login is still the one that was sent.
  Preferences::SetString("zb_userTag", "t0");
  ZBEditorConfig::GameVersion = 12;
  Login();
  const std::string head = capture.Head();
  EXPECT_EQ(Testing::HeaderLines::Parse(head).requestLine,
            "GET /mini/login/login?dataVersion=0&gameVersion=12&newArchiveVersion=1 HTTP/1.1");
  const auto sent = sdk->GetHttpHeader();
  Testing::ExpectHeadersInOrder(head, {sent.begin(), sent.end()});
}

TEST_F(ZBSDKBaseLogin, OnlyCode200WithDataIsAcceptedAndEveryOtherReplyFailsWithItsText) {
  const std::string refusedBase = Testing::RefusedUrl("/");
  const std::string unparsable = "<html>502 Bad Gateway</html>";
  const struct {
    // For a refused connection the reply is not used, because the request goes to an address where
    // nothing answers.
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    bool accepted;
    std::string failText;  // for a parse failure: the start of the parser's message
  } cases[] = {
      {"accepted", {200, Samples::FullLoginReply}, false, true, ""},
      {"another code", {200, R"({"code":500,"msg":"busy"})"}, false, false, R"({"code":500,"msg":"busy"})"},
      {"no code", {200, R"({"msg":"?"})"}, false, false, R"({"msg":"?"})"},
      {"code 200 without data", {200, R"({"code":200,"data":null})"}, false, false, R"({"code":200,"data":null})"},
      {"empty reply", {200, ""}, false, false, ""},
      {"unparsable reply", {200, unparsable}, false, false, "[json.exception.parse_error"},
      {"wrong field type", {200, R"({"code":"200"})"}, false, false, "code: expected an integer, found a string"},
      {"server error status", {503, "busy"}, false, false, "busy"},
      {"refused connection", {}, true, false, ""},
  };
  int raised = 0;
  // One subscription serves all rows, which is why raised is set back to 0 in each round.
  const Engine::Subscription accepted = SDKEvent::GetOnlineDataSuc.Connect([&](const DataStruct::LoginData& data) {
    ++raised;
    EXPECT_EQ(data.archivesVersion, 7);
  });
  // Kept so that a row can return to the working server after another has pointed the base address
  // elsewhere.
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from earlier login data, which only acceptance replaces.
    DataStruct::LoginData previous;
    // 3 differs from the sample's 7, so the version number tells whether the login data was
    // replaced or left alone.
    previous.archivesVersion = 3;
    sdk->SetLoginData(previous);
    reply = c.reply;
    ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refusedBase : backend;
    raised = 0;
    log.Clear();

    const Heard heard = Login();
    if (c.accepted) {
      EXPECT_EQ(heard.successes, 1);
      EXPECT_TRUE(heard.failures.empty());
      // The success hook comes before the completion hook; a refused reply skips the first and
      // reports completion with false.
      EXPECT_EQ(sdk->hooks, (std::vector<std::string>{"suc", "complete:true"}));
      EXPECT_EQ(raised, 1);
      EXPECT_EQ(sdk->GetLoginData()->archivesVersion, 7);
      EXPECT_TRUE(log.Contains("ZBSDK.SDK.GetOnLineDataSuc"));
    } else {
      EXPECT_EQ(heard.successes, 0);
      ASSERT_EQ(heard.failures.size(), 1u);
      // An empty failText matches any message, so the rows that have one check just that a single
      // failure arrived.
      EXPECT_TRUE(heard.failures[0].starts_with(c.failText)) << heard.failures[0];
      EXPECT_EQ(sdk->hooks, std::vector<std::string>{"complete:false"});
      EXPECT_EQ(raised, 0);
      EXPECT_EQ(sdk->GetLoginData()->archivesVersion, 3) << "the previous login data stays";
    }
    // These two beginnings mark the rows where reading the reply itself fails. Such errors are
    // logged as well as passed to the caller, with the same text in both places.
    const bool parseFailure = c.failText.starts_with("[json") || c.failText.starts_with("code:");
    if (parseFailure) {
      EXPECT_TRUE(log.Contains("ZBSDK.GetOnLineData" + heard.failures.at(0)));
    }
    Step(3);
    EXPECT_EQ(heard.Outcomes(), 1) << "nothing more arrives later";
  }
}

TEST_F(ZBSDKBaseLogin, TheUserTagIsKeptFromTheFirstLoginThatHasOne) {
  // A reply with data but no userTag must leave the stored key absent, so that the next login can
  // still set it.
  reply.body = R"({"code":200,"data":{}})";
  Login();
  EXPECT_FALSE(Preferences::HasKey("zb_userTag"));
  reply.body = Reply("t1");
  Login();
  EXPECT_EQ(Preferences::GetString("zb_userTag"), "t1");
  reply.body = Reply("t2");
  Login();
  // The newest tag goes into the login data, while the stored one stays "t1". The last header is
  // built from the stored tag, so requests keep the first one.
  EXPECT_EQ(sdk->GetLoginData()->userTag, "t2");
  EXPECT_EQ(Preferences::GetString("zb_userTag"), "t1");
  EXPECT_EQ(sdk->GetHttpHeader().back().second, "t1");
}

TEST_F(ZBSDKBaseLogin, AFailureAfterTheCallerWasToldOfSuccessIsOnlyLogged) {
  // The event is raised after the success hook, so by the time this handler throws the caller has
  // already been told of success.
  const Engine::Subscription broken = SDKEvent::GetOnlineDataSuc.Connect(
      [](const DataStruct::LoginData&) { throw std::runtime_error("subscriber broke"); });
  const Heard heard = Login();
  EXPECT_EQ(heard.successes, 1);
  EXPECT_TRUE(heard.failures.empty());
  // Completion is still reported as true, because the login was accepted before the subscriber
  // broke.
  EXPECT_EQ(sdk->hooks, (std::vector<std::string>{"suc", "complete:true"}));
  EXPECT_TRUE(log.Contains("ZBSDK.GetOnLineDatasubscriber broke"));
}

TEST_F(ZBSDKBaseLogin, AFailureBeforeSucIsReportedAsAFailureAfterTheDataWasTaken) {
  // Makes the hook throw before it calls suc, so the caller has heard nothing and can still be
  // given a failure.
  sdk->throwsInHook = true;
  const Heard heard = Login();
  EXPECT_EQ(heard.successes, 0);
  EXPECT_EQ(heard.failures, std::vector<std::string>{"hook broke"});
  EXPECT_EQ(sdk->hooks, (std::vector<std::string>{"suc", "complete:false"}));
  // The data was stored before the hook ran and is not rolled back, so a caller can hear of a
  // failure while sdk already holds the new login data.
  EXPECT_EQ(sdk->GetLoginData()->userTag, "t1");
  EXPECT_TRUE(log.Contains("ZBSDK.GetOnLineDatahook broke"));
}

TEST_F(ZBSDKBaseLogin, AReplyForADestroyedPlatformIsDropped) {
  LoopbackServer slow;
  // The server holds the reply back, so the platform can be destroyed while its request is under
  // way.
  slow.Stall("/mini/login/login", reply);
  ZembraFramework::FrameworkConfig::BaseUrl = slow.Url("/");
  int outcomes = 0;
  sdk->GetOnLineData([&] { ++outcomes; }, [&](const std::string&) { ++outcomes; });
  // Waits until the request has reached the server; destroying the platform earlier might test a
  // request that was not yet sent.
  ASSERT_TRUE(StepUntil([&] { return slow.StalledCount() == 1; }));
  world->Destroy(root);
  // A step lets the destruction take effect before the reply is let go.
  Step();
  slow.ReleaseStalled();
  // The log line shows that the HTTP layer has finished with the reply. Without this wait, zero
  // outcomes could just mean that the reply had not arrived yet.
  ASSERT_TRUE(StepUntil([&] { return !LinesStartingWith("ZBFM.HttpManager.Get.done").empty(); }));
  Step(3);
  EXPECT_EQ(outcomes, 0);
}

}  // namespace
}  // namespace ZembraSDK
