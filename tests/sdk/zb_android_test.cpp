/*
 * Checks the Android platform implementation against the desktop version of the native SDK, which
 * records what it is asked to do and answers from its settings. Calls go in through sdk, and the
 * outcome is read from the native recorder, the log, the callbacks and the SDKEvent events. Timing
 * differs by operation: interstitial answers, native login results and a failed video start arrive
 * inside the call, while a rewarded video's result needs 60 steps of the world. Tests that remove
 * the native SDK leave the native pointer alone from then on and expect fallback values or
 * failures.
 */
#include "sdk/android/zb_android.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "sdk/android/android_receiver.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/login_reply_sample.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class ZBAndroidTest : public SdkBaseFixtureOf<ZBAndroid> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    // Installed before Init, so the platform starts with a native SDK in place; a test that wants
    // none calls Uninstall itself.
    native = &DesktopNativeSdk::Install();
    sdk->Init();
  }
  // Gives the value of the first header with that name. The marker text keeps an absent header
  // apart from one that is sent with an empty value.
  std::string Header(const std::string& name) {
    for (const auto& [key, value] : sdk->GetHttpHeader())
      if (key == name) return value;
    return "<missing>";
  }
  DesktopNativeSdk* native = nullptr;
};

TEST_F(ZBAndroidTest, IdentityComesFromTheAndroidSettingsAndTheNativeSdk) {
  // Each source gets its own text, so a header filled from the wrong one would show: umid must
  // come from AndroidConfig, uuid and openid from the native settings.
  AndroidConfig::UMID = "android-key";
  AndroidConfig::GameVersion = 7;
  native->settings.uuid = "native-uuid";
  native->settings.openId = "player-1";
  EXPECT_EQ(sdk->GetGameVersion(), 7);
  EXPECT_EQ(Header("channel"), "desktop");
  EXPECT_EQ(Header("platform"), "2");
  EXPECT_EQ(Header("umid"), "android-key");
  EXPECT_EQ(Header("uuid"), "native-uuid");
  EXPECT_EQ(Header("openid"), "player-1");
}

TEST_F(ZBAndroidTest, WithoutTheNativeSdkIdentityFallsBackToEmptyTexts) {
  DesktopNativeSdk::Uninstall();
  EXPECT_EQ(sdk->GetPlatformString(), "");
  EXPECT_EQ(sdk->GetUUID(), "");
  EXPECT_EQ(sdk->GetOpenId(), "");
  // The header is the same 2 as with the native SDK, although GetPlatformString is now empty, so
  // it does not depend on that text.
  EXPECT_EQ(Header("platform"), "2");
  EXPECT_EQ(Header("umid"), AndroidConfig::UMID);
}

TEST_F(ZBAndroidTest, ConsentAndRealNameNeedTheAndroidSwitchAndTheBaseRule) {
  struct Case {
    const char* name;
    bool allowed;
    bool configAsks;
    bool expected;
  };
  // Both conditions must hold. The first row fails on the Android switch alone and the last on the
  // configuration alone, so neither can decide the result by itself.
  const std::vector<Case> cases = {
      {"switch off, config asks", false, true, false},
      {"switch on, config asks", true, true, true},
      {"switch on, config does not ask", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AndroidConfig::IsPrivacy = c.allowed;
    AndroidConfig::IsRealName = c.allowed;
    DataStruct::GameConfig config;
    // isprotocol works the other way round from isVerified: 0 asks for consent and 1 does not,
    // whereas isVerified asks when it is true.
    config.isprotocol = c.configAsks ? 0 : 1;
    config.isVerified = c.configAsks;
    sdk->SetLoginData(WithConfig(config));
    EXPECT_EQ(sdk->IsPrivacy(), c.expected);
    EXPECT_EQ(sdk->IsRealName(), c.expected);
  }
}

TEST_F(ZBAndroidTest, TheAgeRatingFollowsIsAgeApp) {
  EXPECT_EQ(sdk->GetAge(), 16) << "without login data";
  // Pairs of isAgeApp and the expected age. The codes 1, 2, 5 and 100 have ages of their own; 0, 3
  // and -1 stand for unlisted codes and give 16, the same as having no login data.
  const std::vector<std::pair<int, int>> cases = {{1, 8}, {2, 12}, {5, 7}, {100, 0}, {0, 16}, {3, 16}, {-1, 16}};
  for (const auto& [isAgeApp, age] : cases) {
    SCOPED_TRACE(isAgeApp);
    DataStruct::GameConfig config;
    config.isAgeApp = isAgeApp;
    // The base rating's field is not the Android one.
    config.AgeAppropriate = 1;
    sdk->SetLoginData(WithConfig(config));
    EXPECT_EQ(sdk->GetAge(), age);
  }
}

TEST_F(ZBAndroidTest, InitCreatesOnePersistentReceiver) {
  Engine::GameObject* receiver = world->Find("androidReceiverObj");
  ASSERT_NE(receiver, nullptr);
  EXPECT_NE(receiver->GetComponent<AndroidReceiver>(), nullptr);
  const auto& kept = world->PersistentScene().Roots();
  EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const auto& o) { return o.get() == receiver; }));
  // SetUp has already called Init, so this is the second call; it must keep the existing receiver,
  // and the count by name stays at 1.
  sdk->Init();
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const auto& o) { return o->name == "androidReceiverObj"; }), 1);
}

TEST_F(ZBAndroidTest, AdOperationsAreForwardedToTheNativeSdk) {
  sdk->ShowBanner({});
  EXPECT_TRUE(native->bannerVisible);
  sdk->HideBanner();
  EXPECT_FALSE(native->bannerVisible);
  // One action code is recorded per banner call, in call order: showing first, then hiding.
  EXPECT_EQ(native->actionCodes, (std::vector<int>{2102, 2103}));

  std::vector<bool> heard;
  const auto complate = [&heard](bool shown) { heard.push_back(shown); };
  // Set before the three requests because each recorded interstitial must carry this top value.
  AndroidConfig::IntersTop = 250.0f;
  sdk->ShowInters(complate, "start");
  EXPECT_TRUE(sdk->InterstitialCallback) << "the base keeps the callback";
  sdk->ShowIntersByFinish(3, complate);
  sdk->ShowIntersByPause(3, complate);
  // No step of the world lies between the requests and this check, so all three callbacks ran
  // inside their own calls.
  EXPECT_EQ(heard, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(native->interstitials.size(), 3u);
  // The first number is the position in the recorded list, which follows the call order.
  // ShowInters and ShowIntersByFinish both reach the native side as "result"; ShowIntersByPause
  // alone is sent as "pause".
  for (const auto& [kind, expected] :
       std::vector<std::pair<int, std::string>>{{0, "result"}, {1, "result"}, {2, "pause"}}) {
    EXPECT_EQ(native->interstitials[kind].kind, expected);
    EXPECT_TRUE(native->interstitials[kind].show);
    EXPECT_EQ(native->interstitials[kind].top, 250.0f);
  }

  sdk->ShowCustomAd(300, 400, 10, 20);
  sdk->HideCustomAd();
  ASSERT_EQ(native->spotsAds.size(), 1u);
  // The integer sizes 300 and 400 reach the native text as 300.0 and 400.0, so the search needs
  // the decimals.
  EXPECT_NE(native->spotsAds[0].find(R"("nowSize":{"width":300.0,"height":400.0)"), std::string::npos);
  EXPECT_EQ(native->spotsAdsClosed, 1);
  EXPECT_TRUE(log.Contains("ZBSDK.ShowCustomAd"));
  EXPECT_TRUE(log.Contains("ZBSDK.HideCustomAd"));
}

TEST_F(ZBAndroidTest, VibrationFollowsTheSwitch) {
  sdk->SetIsOpenVibrate(true);
  sdk->VibrateShort();
  sdk->VibrateLong();
  EXPECT_EQ(native->vibrations, (std::vector<int>{50, 80}));
  sdk->SetIsOpenVibrate(false);
  // Cleared so that the count below covers just the two refused vibrations, one log line for each.
  log.Clear();
  sdk->VibrateShort();
  sdk->VibrateLong();
  EXPECT_EQ(native->vibrations, (std::vector<int>{50, 80}));
  EXPECT_EQ(log.Count("ZBSDK.isOpenVibrate = False"), 2u);
}

// What a rewarded video's caller heard.
struct RewardHeard {
  int successes = 0;
  int failures = 0;
  // Filled from the RewardClose event, not from the caller's callbacks, so a test can tell the two
  // routes apart.
  std::vector<bool> closes;
};

TEST_F(ZBAndroidTest, RewardedVideoResultsArriveThroughTheReceiver) {
  struct Case {
    const char* name;
    DesktopRewardAnswer answer;
    bool earned;
  };
  for (const Case& c :
       {Case{"granted", DesktopRewardAnswer::Grant, true}, Case{"declined", DesktopRewardAnswer::Decline, false}}) {
    SCOPED_TRACE(c.name);
    RewardHeard heard;
    // The handler refers to this round's heard, so it has to be unsubscribed before the round ends
    // and heard goes away.
    const int subscription = SDKEvent::RewardClose.Subscribe([&heard](bool earned) { heard.closes.push_back(earned); });
    native->settings.rewardAnswer = c.answer;
    // Starts as true so that the check after the call proves ShowReward resets it; otherwise a
    // success left from an earlier video could pass for this one.
    sdk->IsRewardSuc = true;
    sdk->ShowReward(
        "shop", [&heard] { ++heard.successes; }, [&heard] { ++heard.failures; });
    EXPECT_FALSE(sdk->IsRewardSuc);
    EXPECT_EQ(native->payCodes.back(), 2200);
    // The answer comes on the 60th step: after 59 nothing has been heard, and one more brings the
    // callback and the close event together.
    Step(59);
    EXPECT_TRUE(heard.closes.empty());
    Step(1);
    EXPECT_EQ(heard.successes, c.earned ? 1 : 0);
    EXPECT_EQ(heard.failures, c.earned ? 0 : 1);
    EXPECT_EQ(heard.closes, std::vector<bool>{c.earned});
    EXPECT_EQ(sdk->IsRewardSuc, c.earned);
    SDKEvent::RewardClose.Unsubscribe(subscription);
  }
}

TEST_F(ZBAndroidTest, AFailedRewardedVideoStartCallsTheFailureAtOnce) {
  DesktopNativeSdk::Uninstall();
  RewardHeard heard;
  const Engine::Subscription closes =
      SDKEvent::RewardClose.Connect([&heard](bool earned) { heard.closes.push_back(earned); });
  sdk->ShowReward(
      "shop", [&heard] { ++heard.successes; }, [&heard] { ++heard.failures; });
  // Checked without stepping, so the failure came from inside ShowReward. No video was opened, and
  // RewardClose is therefore not raised.
  EXPECT_EQ(heard.failures, 1);
  EXPECT_EQ(heard.successes, 0);
  EXPECT_TRUE(heard.closes.empty());
  EXPECT_NO_THROW(sdk->ShowReward("shop", nullptr, nullptr));
}

// ---------------------------------------------------------------- online data

TEST_F(ZBAndroidTest, OnlineDataComesFromTheNativeLogin) {
  struct Case {
    const char* name;
    const char* loginText;  // null: no login data on the native side
    bool accepted;
    // The failure text; null: the whole login text.
    const char* failure;
  };
  // The order of the rows matters because they share one sdk and one login file. The row without
  // login data comes first, since a file written by a later row stays in place. The accepted row
  // comes last, since the refused rows expect that sdk still has no login data.
  const std::vector<Case> cases = {
      {"no login data", nullptr, false, "AndroidUtil.GetLoginData == null"},
      {"refused", R"({"code":500,"msg":"no"})", false, nullptr},
      {"success without data", R"({"code":200,"msg":"ok"})", false, nullptr},
      {"not an object", "[1]", false, "expected an object, found an array"},
      {"a full reply", Samples::FullLoginReply, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.loginText) data.Write(DesktopNativeSdk::LoginDataFile, c.loginText);
    log.Clear();
    int successes = 0;
    std::vector<std::string> failures;
    std::vector<int> raised;
    const int subscription = SDKEvent::GetOnlineDataSuc.Subscribe(
        [&raised](const DataStruct::LoginData& d) { raised.push_back(d.archivesVersion); });
    sdk->GetOnLineData([&successes] { ++successes; },
                       [&failures](const std::string& text) { failures.push_back(text); });
    // The subscription can end right after the call because the native login is read and answered
    // within it.
    SDKEvent::GetOnlineDataSuc.Unsubscribe(subscription);

    // The raw login text is logged directly behind the label with no separator. With no login data
    // the label itself must be missing too.
    EXPECT_EQ(log.Contains(std::string("ZBSDK.ZBAndroid.GetOnLineData.loginStr") + (c.loginText ? c.loginText : "")),
              c.loginText != nullptr);
    if (c.accepted) {
      EXPECT_EQ(successes, 1);
      EXPECT_TRUE(failures.empty());
      ASSERT_TRUE(sdk->GetLoginData());
      EXPECT_EQ(sdk->GetLoginData()->archivesVersion, 7);
      EXPECT_EQ(raised, std::vector<int>{7});
      // The native path keeps no user tag and reports no completion.
      EXPECT_FALSE(Preferences::HasKey("zb_userTag"));
      EXPECT_FALSE(log.Contains("ZBSDK.SDK.GetOnLineDataComplete"));
      continue;
    }
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(sdk->GetLoginData());
    ASSERT_EQ(failures.size(), 1u);
    // A refused reply is handed to the caller word for word, so it is compared whole; the other
    // failures need only contain the expected part.
    if (!c.failure) {
      EXPECT_EQ(failures[0], c.loginText);
    } else {
      EXPECT_NE(failures[0].find(c.failure), std::string::npos) << failures[0];
    }
  }
}

TEST_F(ZBAndroidTest, BrokenLoginTextIsLoggedAndFails) {
  // The code is 200, so the reply gets as far as its data, which is an array where an object is
  // expected.
  data.Write(DesktopNativeSdk::LoginDataFile, R"({"code":200,"data":["archivesVersion"]})");
  std::vector<std::string> failures;
  sdk->GetOnLineData(nullptr, [&failures](const std::string& text) { failures.push_back(text); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("data: expected an object"), std::string::npos) << failures[0];
  // The log line joins the label and the same text that the caller received.
  EXPECT_TRUE(log.Contains("ZBSDK.GetOnLineData" + failures[0]));
  EXPECT_FALSE(sdk->GetLoginData());
  // No callbacks at all is fine too.
  EXPECT_NO_THROW(sdk->GetOnLineData(nullptr, nullptr));
}

}  // namespace
}  // namespace ZembraSDK
