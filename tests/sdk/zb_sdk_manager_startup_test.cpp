/*
 * Runs the SDK facade's start-up chain from Init to its completion event and checks what each step
 * leaves behind. A test fills ScriptedPlatform::script and the SDKConfig values first, calls Init,
 * then answers dialogs or steps frames, and at the end reads the completion count, the log, the
 * stored preferences and the objects in the world. Script, preferences and clock outlive a single
 * Init, so the tests that loop over cases restart the facade and reset what the next case depends
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "sdk/android/zb_android.h"
#include "sdk/core/storager_manager.h"
#include "tests/sdk/facade_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using ZembraFramework::UIResult;

class ZBSDKManagerStartup : public FacadeFixture {
 protected:
  // A key that was never written reads as 0, so the counters can also be read before the first
  // start.
  static int Stored(const std::string& key) { return StoragerManager::Instance().GetInt(key, 0); }
  int LoginTimes() const { return Stored(StoragerManager::Instance().zb_login_times); }
  int LoginDays() const { return Stored(StoragerManager::Instance().zb_login_days); }
  // Counts through the base type, so a leftover Android platform would show up beside the scripted
  // one.
  size_t Roots() const { return world->FindAll<ZBSDKBase>(true).size(); }
};

// The log prints the login count from before this start, 0, while the stored counter reads 1 once
// Init is done. On a first launch the first and last launch hold the same text.
TEST_F(ZBSDKManagerStartup, AFreshStartRunsTheChainToItsEndAndStampsTheLaunch) {
  Api().Init();
  EXPECT_NE(world->Find("GameLoader"), nullptr);
  EXPECT_NE(world->FindFirst<ZembraFramework::GameLoader>(), nullptr);
  ASSERT_NE(Platform(), nullptr) << "the desktop test implementation replaces the Android one";
  EXPECT_EQ(Api().GetSDK()->GetGameObject().name, "ZembraSDK");
  EXPECT_TRUE(log.Contains("ZBSDK.ServerTime.Init"));
  EXPECT_TRUE(log.Contains("ZBSDK.ZBSDKManager.Init version = 1.0.9 GameName:"));
  EXPECT_TRUE(log.Contains("ZBSDK.ZBSDKManager.InitEnd.times 0"));
  EXPECT_EQ(initCompletes, 1);
  EXPECT_EQ(LoginTimes(), 1);
  EXPECT_EQ(LoginDays(), 1);
  EXPECT_EQ(StoragerManager::Instance().GetString(StoragerManager::Instance().zb_cur_login_date), "2024-05-06");
  const std::string first = Preferences::GetString(ZBSDKManager::FirstLaunchKey);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Preferences::GetString(ZBSDKManager::LastLaunchKey), first);
}

TEST_F(ZBSDKManagerStartup, ASecondInitOnlyRefreshesTheLastLaunch) {
  Api().Init();
  Step();
  const std::string first = Preferences::GetString(ZBSDKManager::FirstLaunchKey);
  // The clock has to move, or a refreshed last launch would be written with the same text and look
  // untouched.
  SetClock(kStartMs + 90'000);
  Api().Init();
  Step();
  EXPECT_EQ(Roots(), 1u);
  EXPECT_EQ(world->FindAll<ZembraFramework::GameLoader>(true).size(), 1u);
  EXPECT_EQ(initCompletes, 1);
  EXPECT_EQ(LoginTimes(), 1);
  EXPECT_EQ(log.Count("ZBSDK.ZBSDKManager.Init version = 1.0.9 GameName:"), 1u);
  EXPECT_EQ(Preferences::GetString(ZBSDKManager::FirstLaunchKey), first);
  // The last launch is the one stored value here that a repeated Init changes; the login counter
  // and the first launch stay as the first call left them.
  EXPECT_NE(Preferences::GetString(ZBSDKManager::LastLaunchKey), first);
}

TEST_F(ZBSDKManagerStartup, TheLoaderOfTheSceneIsKeptAndNoSecondIsMade) {
  // Created before Init, which has to find this loader instead of making its own.
  world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
  Api().Init();
  EXPECT_EQ(world->FindAll<ZembraFramework::GameLoader>(true).size(), 1u);
  EXPECT_FALSE(log.Contains("ZBSDK.ServerTime.Init")) << "the clock is only touched with a new loader";
  EXPECT_EQ(initCompletes, 1);
}

// Both rows start twice. One hour later is still the same date, so two starts count as one day;
// kDayMs later the date differs and both counters reach 2.
TEST_F(ZBSDKManagerStartup, LoginCountersCountStartsAndDistinctDays) {
  struct Case {
    const char* name;
    std::int64_t secondStartMs;
    int times;
    int days;
  };
  for (const Case& c : {Case{"same day", kStartMs + 3'600'000, 2, 1}, Case{"next day", kStartMs + kDayMs, 2, 2}}) {
    SCOPED_TRACE(c.name);
    // Counters left by the previous row would add to this one's.
    Preferences::DeleteAll();
    log.Clear();
    SetClock(kStartMs);
    Api().Init();
    // Ends the first run but keeps the stored preferences, so the second start counts on from 1.
    Restart();
    SetClock(c.secondStartMs);
    Api().Init();
    EXPECT_EQ(LoginTimes(), c.times);
    EXPECT_EQ(LoginDays(), c.days);
    EXPECT_TRUE(log.Contains("ZBSDK.ZBSDKManager.InitEnd.times 1"));
    Restart();
  }
}

TEST_F(ZBSDKManagerStartup, WithoutTheEditorSettingTheAndroidImplementationRuns) {
  SDKConfig::AddEditorComponent = false;
  Api().Init();
  ASSERT_NE(Api().GetSDK(), nullptr);
  EXPECT_NE(dynamic_cast<ZBAndroid*>(Api().GetSDK()), nullptr);
  EXPECT_NE(world->Find("androidReceiverObj"), nullptr);
  // A frame passes before counting, so a replacement or removal that waits for the end of the
  // frame would be seen.
  Step();
  EXPECT_EQ(world->FindAll<ZBSDKBase>(true).size(), 1u);
}

TEST_F(ZBSDKManagerStartup, AnEditorSettingWithoutADesktopImplementationKeepsAndroid) {
  // The editor setting stays on, but there is nothing to create a desktop platform with, so the
  // chain must finish on the Android one.
  ZBSDKManager::EditorPlatform = nullptr;
  Api().Init();
  EXPECT_NE(dynamic_cast<ZBAndroid*>(Api().GetSDK()), nullptr);
  EXPECT_TRUE(log.Contains("ZBSDK.ZBSDKManager.InitSDK no desktop test implementation, keeping ZBAndroid"));
  EXPECT_EQ(initCompletes, 1);
}

TEST_F(ZBSDKManagerStartup, TheEditorSwapLeavesOnePlatformAfterTheFrame) {
  Api().Init();
  Step();
  EXPECT_EQ(Roots(), 1u);
  EXPECT_EQ(world->FindAll<ZBAndroid>(true).size(), 0u);
}

// The rows pair the platform's reply with the permission to enter without data. That permission
// covers a failed request only: with no reply at all the chain stays open even though entering is
// allowed. A second reply must neither complete the chain again nor raise the failure event.
TEST_F(ZBSDKManagerStartup, OnlineDataGatesTheChain) {
  struct Case {
    const char* name;
    bool use;
    ScriptedPlatform::Online online;
    bool enterWithoutData;
    int requests;
    bool completes;
  };
  using O = ScriptedPlatform::Online;
  for (const Case& c :
       {Case{"not used", false, O::Fail, false, 0, true}, Case{"arrives", true, O::Succeed, false, 1, true},
        Case{"fails, may enter", true, O::Fail, true, 1, true},
        Case{"fails, may not enter", true, O::Fail, false, 1, false},
        Case{"never answers", true, O::Pending, true, 1, false},
        Case{"answers twice both ways", true, O::Twice, false, 1, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    initCompletes = 0;
    log.Clear();
    // Cleared first, so a row starts from the defaults and not from the previous row's script.
    ScriptedPlatform::script = {};
    ScriptedPlatform::script.useOnlineData = c.use;
    ScriptedPlatform::script.online = c.online;
    ScriptedPlatform::script.enterGameNoData = c.enterWithoutData;
    std::string failure;
    // The handler writes to a local of this iteration, so it is unsubscribed below before that
    // local goes away.
    const int sub = SDKEvent::GetOnlineDataFail.Subscribe([&](const std::string& text) { failure = text; });
    // Preferences are kept between rows and the counter keeps growing, so only the difference
    // tells whether this start was counted.
    const int timesBefore = LoginTimes();
    Api().Init();
    Step(3);
    SDKEvent::GetOnlineDataFail.Unsubscribe(sub);
    EXPECT_EQ(Platform()->onlineRequests, c.requests);
    EXPECT_EQ(initCompletes, c.completes ? 1 : 0);
    // True for the failed request without permission alone. The unanswered row does not complete
    // either, but nothing has failed there, so neither the event nor the log line is expected.
    const bool stopped = !c.completes && c.online == O::Fail;
    EXPECT_EQ(LoginTimes() - timesBefore, c.completes ? 1 : 0);
    EXPECT_EQ(failure, stopped ? "no login data" : "");
    EXPECT_EQ(log.Contains("ZBSDK.InitOnlineData.fail no login data"), stopped);
  }
}

// Declining the first dialog opens a confirmation, and only declining that one too asks the
// platform to quit. The chain then stays where it is, with no dialog left open.
TEST_F(ZBSDKManagerStartup, ConsentOpensItsDialogAndDeclinedTwiceRequestsTheQuit) {
  WriteConsentDialogs();
  ScriptedPlatform::script.privacy = true;
  Api().Init();
  EXPECT_EQ(initCompletes, 0);
  ASSERT_TRUE(EndDialog("SDKPrefabs/Privacy/PrivacyLSPanel", UIResult::Cancel));
  ASSERT_TRUE(EndDialog("SDKPrefabs/Privacy/PrivacyConfirmLSPanel", UIResult::Cancel));
  EXPECT_EQ(Platform()->quitRequests, 1);
  Step(3);
  EXPECT_EQ(initCompletes, 0);
  EXPECT_FALSE(ZembraFramework::GI::DialogMgr().HasDialog());
}

// Accepting the confirmation counts as full consent, so no quit is requested and the next step
// opens its own dialog.
TEST_F(ZBSDKManagerStartup, ConsentGivenAtTheSecondChanceContinuesToTheRealNameCheck) {
  WriteConsentDialogs();
  ScriptedPlatform::script.privacy = true;
  ScriptedPlatform::script.realName = true;
  Api().Init();
  ASSERT_TRUE(EndDialog("SDKPrefabs/Privacy/PrivacyLSPanel", UIResult::Cancel));
  ASSERT_TRUE(EndDialog("SDKPrefabs/Privacy/PrivacyConfirmLSPanel", UIResult::OK));
  EXPECT_EQ(Platform()->quitRequests, 0);
  EXPECT_EQ(initCompletes, 0) << "the real-name dialog is open";
  ASSERT_TRUE(EndDialog("SDKPrefabs/RealName/RealNameLSPanel", UIResult::None));
  EXPECT_EQ(initCompletes, 1) << "the real-name step goes on whatever the dialog ended with";
}

TEST_F(ZBSDKManagerStartup, APortraitOrSquareResolutionOpensThePortraitDialogs) {
  WriteConsentDialogs();
  ScriptedPlatform::script.privacy = true;
  // Equal sides are the edge case: 1080 by 1080 falls on the portrait side, so the landscape path
  // needs a width greater than the height.
  ZembraFramework::FrameworkConfig::ReferenceResolution = {1080.f, 1080.f};
  Api().Init();
  EXPECT_EQ(OpenDialog("SDKPrefabs/Privacy/PrivacyLSPanel"), nullptr);
  ASSERT_TRUE(EndDialog("SDKPrefabs/Privacy/PrivacyPPanel", UIResult::OK));
  EXPECT_EQ(initCompletes, 1);
}

// WriteConsentDialogs is left out, so there is nothing to show. The chain must treat that as a
// refusal and request the quit, not go on without consent.
TEST_F(ZBSDKManagerStartup, AMissingConsentDialogCountsAsDeclined) {
  ScriptedPlatform::script.privacy = true;
  SDKConfig::PrivacyPanel = "SDKPrefabs/Nowhere";
  Api().Init();
  EXPECT_TRUE(log.Contains("ZBSDK.ShowPrivacy.fail not find dialog SDKPrefabs/Nowhere"));
  EXPECT_EQ(Platform()->quitRequests, 1);
  EXPECT_EQ(initCompletes, 0);
}

// A configured path is used as it stands, in place of the choice between landscape and portrait.
TEST_F(ZBSDKManagerStartup, ADialogSettingReplacesBothBuiltInPaths) {
  WriteDialog("Custom/RealName");
  ScriptedPlatform::script.realName = true;
  SDKConfig::RealNamePanel = "Custom/RealName";
  Api().Init();
  ASSERT_TRUE(EndDialog("Custom/RealName", UIResult::Cancel));
  EXPECT_EQ(initCompletes, 1);
}

TEST_F(ZBSDKManagerStartup, TheArchiveStepContinuesWhateverTheDownloadGives) {
  ScriptedPlatform::script.archive = true;
  ScriptedPlatform::script.useOnlineData = true;
  DataStruct::LoginData data;
  data.archivesVersion = 3;
  ScriptedPlatform::script.loginData = data;
  Api().Init();
  EXPECT_EQ(initCompletes, 0) << "the download is under way";
  // The download ends after an unknown number of frames, so this steps until completion instead of
  // a fixed count.
  EXPECT_TRUE(StepUntil([&] { return initCompletes == 1; }));
}

// Both advert switches are off, yet the configured start-up spot still fires. The player is new,
// so newOpen 1 and newTime 5 apply, not the old pair.
TEST_F(ZBSDKManagerStartup, TheStartUpInterstitialFiresOnceAfterItsDelayWhateverTheSwitches) {
  SDKConfig::EnableInterAd = false;
  ScriptedPlatform::script.openInters = false;
  ScriptedPlatform::script.useOnlineData = true;
  DataStruct::LoginData data;
  data.gameConfig = DataStruct::GameConfig{};
  data.gameConfig->gameStartSpot = DataStruct::GameStartSpot{.newOpen = 1, .oldOpen = 0, .newTime = 5, .oldTime = 9};
  ScriptedPlatform::script.loginData = data;
  Api().Init();
  EXPECT_EQ(initCompletes, 1);
  ASSERT_TRUE(Platform()->IsNewUserUUID());
  // At 60 frames a second this is 4 seconds, short of the delay of 5; the next 120 frames bring it
  // to 6.
  Step(60 * 4);
  EXPECT_TRUE(Platform()->calls.empty());
  Step(60 * 2);
  EXPECT_EQ(Platform()->calls, std::vector<std::string>{"ShowInters "});
  Step(60 * 10);
  EXPECT_EQ(Platform()->calls.size(), 1u);
  // The start-up advert leaves the stored intersTime at 0.
  EXPECT_EQ(StoragerManager::Instance().GetInt(StoragerManager::Instance().intersTime), 0);
}

TEST_F(ZBSDKManagerStartup, TheStartUpInterstitialFollowsTheNewOrReturningPlayersSpot) {
  struct Case {
    const char* name;
    bool returning;
    DataStruct::GameStartSpot spot;
    int expectedSeconds;  // -1: none
  };
  for (const Case& c :
       {Case{"new player", false, {.newOpen = 1, .oldOpen = 1, .newTime = 2, .oldTime = 4}, 2},
        Case{"returning player", true, {.newOpen = 1, .oldOpen = 1, .newTime = 2, .oldTime = 4}, 4},
        Case{"new player, closed", false, {.newOpen = 0, .oldOpen = 1, .newTime = 2, .oldTime = 4}, -1},
        Case{"returning, closed", true, {.newOpen = 1, .oldOpen = 0, .newTime = 2, .oldTime = 4}, -1}}) {
    SCOPED_TRACE(c.name);
    Preferences::DeleteAll();
    // A player is returning when an earlier run has left its identifier in the preferences, so
    // such a row needs a complete start beforehand.
    if (c.returning) {
      Api().Init();
      Restart();
    }
    ScriptedPlatform::script.useOnlineData = true;
    DataStruct::LoginData data;
    data.gameConfig = DataStruct::GameConfig{};
    data.gameConfig->gameStartSpot = c.spot;
    ScriptedPlatform::script.loginData = data;
    Api().Init();
    ASSERT_EQ(Api().IsNewUserUUID(), !c.returning);
    // A delay of 2 seconds is 120 frames: nothing may show after 118, and one call is due by 122.
    // A closed spot is watched for 600 frames, longer than either delay.
    const int frames = c.expectedSeconds < 0 ? 600 : c.expectedSeconds * 60;
    Step(frames - 2);
    EXPECT_TRUE(Platform()->calls.empty());
    Step(4);
    EXPECT_EQ(Platform()->calls.size(), c.expectedSeconds < 0 ? 0u : 1u);
    // Otherwise the preparatory start of a returning player in the next row would run with this
    // row's spot.
    ScriptedPlatform::script = {};
    Restart();
  }
}

}  // namespace
}  // namespace ZembraSDK
