/*
 * Runs the iOS platform class with the native side played by the tests. Calls on the SDK leave
 * their callbacks waiting or fail at once, and results then arrive as text messages sent by name
 * to the receiver object, which passes them on to the waiting callbacks. Every callback and event
 * reports into one record that the tests compare with what they expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "sdk/core/sdk_event.h"
#include "sdk/platforms/ios/ios_receiver.h"
#include "sdk/platforms/ios/ios_util.h"
#include "sdk/platforms/ios/zb_ios.h"
#include "tests/sdk/login_reply_sample.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::NativeBridge;

// What the callbacks and events reported during a test. Counts and lists are used instead of
// flags, so that a callback run twice shows up.
struct Heard {
  int successes = 0;
  int failures = 0;
  std::vector<std::string> failTexts;
  std::vector<bool> closes;
  int onlineData = 0;
};

class iOSPlatformTest : public SdkBaseFixtureOf<ZBiOS> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    sdk->Init();
    SDKEvent::RewardClose.Subscribe([this](bool earned) { heard.closes.push_back(earned); });
    SDKEvent::GetOnlineDataSuc.Subscribe([this](const DataStruct::LoginData&) { ++heard.onlineData; });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they must be gone before it is destroyed, or a later
    // event would call into a dead object.
    SDKEvent::RewardClose.Clear();
    SDKEvent::GetOnlineDataSuc.Clear();
    SdkBaseFixtureOf::TearDown();
  }
  ZBSDKBase::Action Suc() {
    return [this] { ++heard.successes; };
  }
  ZBSDKBase::Action Fail() {
    return [this] { ++heard.failures; };
  }
  ZBSDKBase::TextAction FailText() {
    return [this](const std::string& text) { heard.failTexts.push_back(text); };
  }
  // Plays the native side: delivers text to a receiver method by name, then steps twice so that
  // the checks see its effects.
  void Send(const std::string& method, const std::string& text) {
    NativeBridge::SendMessage(iOSReceiver::ObjectName, method, text);
    Step(2);
  }

  Heard heard;
};

TEST_F(iOSPlatformTest, InitMakesOneReceiverThatOutlivesSceneLoads) {
  // SetUp has already called Init once, so this second call must find the receiver and not add
  // another.
  sdk->Init();
  EXPECT_EQ(world->FindAll<iOSReceiver>(true).size(), 1u);
  const auto& kept = world->PersistentScene().Roots();
  EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const auto& o) { return o->name == iOSReceiver::ObjectName; }));
  EXPECT_FALSE(LinesStartingWith("ZBSDK.ZBiOS.Init").empty());
}

TEST_F(iOSPlatformTest, ShowRewardFailsAtOnceWithoutAnAdSdk) {
  // Set beforehand, so that finding it false afterwards shows the failed request cleared an
  // earlier success.
  sdk->IsRewardSuc = true;
  sdk->ShowReward("shop", Suc(), Fail());
  EXPECT_EQ(heard.failures, 1);
  EXPECT_EQ(heard.successes, 0);
  EXPECT_FALSE(sdk->IsRewardSuc);
  EXPECT_FALSE(sdk->IsLoadReward());
}

TEST_F(iOSPlatformTest, CallRewardCompleteGrantsOnlyForOne) {
  const struct {
    const char* text;
    int successes;
    int failures;
    bool earned;
  } cases[] = {{"1", 1, 0, true}, {"0", 0, 1, false}, {"", 0, 1, false}, {"yes", 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    heard = {};
    // The callbacks are put in place directly, because ShowReward fails at once here and would
    // never leave them waiting for a message.
    sdk->RewardAdSuc = Suc();
    sdk->RewardAdFail = Fail();
    Send("CallRewardComplete", c.text);
    EXPECT_EQ(heard.successes, c.successes);
    EXPECT_EQ(heard.failures, c.failures);
    EXPECT_EQ(sdk->IsRewardSuc, c.earned);
    // The close event is raised once for each message, and carries false when the reward was not
    // earned.
    EXPECT_EQ(heard.closes, std::vector<bool>{c.earned});
    EXPECT_FALSE(LinesStartingWith(std::string("ZBSDK.iOSReceiver.CallRewardComplete.message = ") + c.text).empty());
  }
}

TEST_F(iOSPlatformTest, SdkInitCompleteWithoutOnlineDataFailsTheLogin) {
  // Both callbacks are only kept at this point; the completion message decides which one runs.
  sdk->GetOnLineData(Suc(), FailText());
  EXPECT_TRUE(heard.failTexts.empty());  // waits for the iOS side
  Send("SDKInitComplete", "ready");
  EXPECT_EQ(heard.failTexts, std::vector<std::string>{" iOSUtil.Instance.GetOnLineData fail"});
  EXPECT_EQ(heard.successes, 0);
  EXPECT_EQ(heard.onlineData, 0);
  Send("SDKInitComplete", "again");  // the request had its one outcome
  EXPECT_EQ(heard.failTexts.size(), 1u);
}

TEST_F(iOSPlatformTest, OnlineDataTextIsParsedStoredAndAnnounced) {
  sdk->GetOnLineData(Suc(), FailText());
  sdk->AcceptOnlineData(R"({"archivesVersion":4,"userTag":"t9","gameConfig":{"trackNum":"100"}})");
  EXPECT_EQ(heard.successes, 1);
  EXPECT_EQ(heard.onlineData, 1);
  ASSERT_TRUE(sdk->GetLoginData());
  EXPECT_EQ(sdk->GetLoginData()->archivesVersion, 4);
  EXPECT_TRUE(sdk->LevelTrack());

  sdk->GetOnLineData(Suc(), FailText());
  // Text that does not parse runs the fail callback and is dropped before it can replace the
  // stored login data.
  sdk->AcceptOnlineData("{not json");
  EXPECT_EQ(heard.failTexts.size(), 1u);
  EXPECT_EQ(sdk->GetLoginData()->archivesVersion, 4);  // the accepted data stays
}

TEST_F(iOSPlatformTest, AlbumResultReachesTheKeptCallbacks) {
  auto& util = iOSUtil::Instance();
  // Having no image fails at once, yet the callbacks stay registered, which is what lets the
  // messages below reach them.
  sdk->SaveImageToAlbum(nullptr, Suc(), FailText());
  EXPECT_EQ(heard.failTexts, std::vector<std::string>{"iOSUtil.SaveImageToAlbum.fail"});
  Send("SaveImageToAlbumResult", "1");
  EXPECT_EQ(heard.successes, 1);
  // Any text other than 1 would not count as success here: this one is handed to the fail callback
  // as the reason. The same pair serves both messages, so a result does not use it up.
  Send("SaveImageToAlbumResult", "no permission");
  EXPECT_EQ(heard.failTexts.back(), "no permission");
  // The utility is a singleton and these callbacks capture the fixture, so they are released
  // before the test ends.
  util.SaveImageToAlbumSuc = nullptr;
  util.SaveImageToAlbumFail = nullptr;
}

TEST_F(iOSPlatformTest, AdsReportNothingShown) {
  std::vector<bool> completions;
  sdk->ShowIntersByFinish(3, [&](bool shown) { completions.push_back(shown); });
  iOSUtil::Instance().ShowIntersByPause(3, [&](bool shown) { completions.push_back(shown); });
  // Both calls report false before returning, with no step in between, so a caller waiting on an
  // ad is never left hanging.
  EXPECT_EQ(completions, (std::vector<bool>{false, false}));
  EXPECT_FALSE(LinesStartingWith("ZBFM.iOSUtil.ShowIntersByPause").empty());
}

}  // namespace
}  // namespace ZembraSDK
