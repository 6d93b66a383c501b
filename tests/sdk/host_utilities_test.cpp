/*
 * Checks the small helpers around host features from a platform that is none of those hosts.
 * Subscribe calls go to the loopback server, where the form and header they sent are read back;
 * the Gravity wrapper is tested for whether it lets an event through; the mini-game helpers must
 * report their feature as absent. Most of these calls return nothing, so the tests judge them by
 * log lines, recorded requests and callbacks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/platforms/minigame/ks_util.h"
#include "sdk/platforms/minigame/subscribe_manager.h"
#include "sdk/platforms/minigame/tt_util.h"
#include "sdk/platforms/minigame/wx_system_btn.h"
#include "sdk/services/gravity_engine.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using Testing::LoopbackServer;

// Starts each test with an initialised SDK and two endpoints that answer in opposite ways:
// cancelling succeeds with 200 and subscribing fails with 500, so both log paths get covered.
class HostUtilities : public SdkBaseFixture {
 protected:
  void SetUp() override {
    SdkBaseFixture::SetUp();
    sdk->Init();
    server.Answer("/mini/subscribe/cancelSubscribe", [](const LoopbackServer::Received&) {
      return LoopbackServer::Reply{200, R"({"code":200})"};
    });
    server.Answer("/mini/subscribe/subscribeMessage", [](const LoopbackServer::Received&) {
      return LoopbackServer::Reply{500, "down"};
    });
  }
  void TearDown() override {
    // The switch sits on a singleton that outlives the fixture. The Gravity test expects it on at
    // its start and turns it off midway, so it is put back here.
    GravityEngine::Instance().IsOpenGravityEngine = true;
    SdkBaseFixture::TearDown();
  }
  // The form of the one request to path, members in the order sent.
  std::vector<std::string> SentNames(const std::string& path, nlohmann::ordered_json* form = nullptr) {
    // Either outcome writes a line with this prefix, so the wait ends for an accepted and a
    // refused request alike, and by then the server has recorded it.
    EXPECT_TRUE(StepUntil([&] { return !LinesStartingWith("ZBSDK.SubscribeManager.").empty(); }));
    for (const auto& r : server.Requests()) {
      if (r.path != path) continue;
      auto json = nlohmann::ordered_json::parse(r.body);
      std::vector<std::string> names;
      for (const auto& [name, value] : json.items()) names.push_back(name);
      if (form) *form = json;
      EXPECT_EQ(r.Header("uuid"), sdk->_uuid);
      return names;
    }
    // Reached when no request matched. The failure is recorded without stopping the test, and the
    // empty list then fails the caller's comparison too.
    ADD_FAILURE() << "no request to " << path;
    return {};
  }
};

TEST_F(HostUtilities, CancelSendsExactlyTheTemplateAndMessageType) {
  SubscribeManager::Instance().Cancel("tmpl-7");
  nlohmann::ordered_json form;
  EXPECT_EQ(SentNames("/mini/subscribe/cancelSubscribe", &form),
            (std::vector<std::string>{"template_id", "messageType"}));
  EXPECT_EQ(form["template_id"], "tmpl-7");
  EXPECT_EQ(form["messageType"], "1");
  EXPECT_EQ(LinesStartingWith("ZBSDK.SubscribeManager.Cancel.suc:"),
            std::vector<std::string>{R"(ZBSDK.SubscribeManager.Cancel.suc:{"code":200})"});
}

TEST_F(HostUtilities, PushSendsFourFieldsInOrderWithTheDataAsJsonText) {
  SubscribeManager::Instance().Push("tmpl-8", {{"thing1", {{"value", "雨"}}}, {"time2", {{"value", "10:00"}}}}, 3600);
  nlohmann::ordered_json form;
  EXPECT_EQ(SentNames("/mini/subscribe/subscribeMessage", &form),
            (std::vector<std::string>{"template_id", "data", "expire", "messageType"}));
  // The field is a string that holds JSON, not a nested object, so the comparison is with exact
  // text, key order and unescaped UTF-8 included.
  EXPECT_EQ(form["data"], R"({"thing1":{"value":"雨"},"time2":{"value":"10:00"}})");
  EXPECT_EQ(form["expire"], "3600");
  // One attempt, and the refusal is only logged.
  EXPECT_EQ(server.RequestCount("/mini/subscribe/subscribeMessage"), 1u);
  EXPECT_EQ(LinesStartingWith("ZBSDK.SubscribeManager.Push.error:").size(), 1u);
}

TEST_F(HostUtilities, GravityFollowsTheAttributionRecordOverItsOwnSwitch) {
  auto& gravity = GravityEngine::Instance();
  // Counts refusals since the test began, so the expected values below are running totals: 1,
  // still 1, then 3.
  const auto refusals = [&] { return LinesStartingWith("ZBSDK.GravityEngine.Init.fail IsOpen = false").size(); };

  EXPECT_TRUE(gravity.IsOpen());  // no login data: the wrapper's own switch
  gravity.IsOpenGravityEngine = false;
  gravity.SendEvent("level_end", {{"level", "3"}});
  EXPECT_EQ(refusals(), 1u);

  DataStruct::GameConfig config;
  config.ascribeto = DataStruct::ClassAscribeto{};
  config.ascribeto->isOpenGravity = 1;
  sdk->SetLoginData(WithConfig(config));
  // The wrapper's own switch is still off here, so only the record can have opened it, and the
  // next event adds no refusal.
  EXPECT_TRUE(gravity.IsOpen());
  gravity.SendAdShowEventWithMiniGame(GEAdType::reward, "unit-1");
  EXPECT_EQ(refusals(), 1u);

  config.ascribeto->isOpenGravity = 0;
  sdk->SetLoginData(WithConfig(config));
  // Now the reverse: the switch is on but the record says 0, so both sends are refused and the
  // total goes from 1 to 3.
  gravity.IsOpenGravityEngine = true;
  gravity.SendEvent("level_end");
  gravity.SendAdShowEventWithNativeGame("union", "p1", "s1", GEAdType::interstitial, "net", 1.5);
  EXPECT_EQ(refusals(), 3u);
}

TEST_F(HostUtilities, MiniGameHostsAnswerAsAbsent) {
  EXPECT_FALSE(TTUtil::instance().IsLaunchFrom());
  EXPECT_FALSE(TTUtil::instance().IsSidebarCard());
  TTUtil::instance().CheckScene();
  EXPECT_EQ(LinesStartingWith("ZBSDK.check scene error,do not support").size(), 1u);

  std::vector<int> codes;
  int successes = 0;
  KSUtil& ks = KSUtil::Instance();
  const auto suc = [&] { ++successes; };
  const auto fail = [&](int code, const std::string&) { codes.push_back(code); };
  ks.CheckCommonUse(suc, fail);
  ks.AddCommonUse(suc, fail);
  ks.AddShortcut(suc, fail);
  ks.CheckShortcut(suc, fail);
  // No step is taken, so each of the four calls must run its fail callback before it returns, with
  // code 0.
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(LinesStartingWith("ZBSDK.KSUtil.AddShortcut").size(), 1u);

  // Starts as true, so that false afterwards proves the callback ran.
  bool auth = true;
  WXSystemBtn::HasUserInfoAuth([&](bool granted) { auth = granted; });
  EXPECT_FALSE(auth);
}

}  // namespace
}  // namespace ZembraSDK
