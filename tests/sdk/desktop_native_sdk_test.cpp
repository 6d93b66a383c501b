/*
 * Checks the desktop replacement for the native side by calling it as game code does, through
 * NativeBridge with a class and method name. A call either returns its answer at once, is recorded
 * in the sdk's public fields, or is answered later by a JSON message that reaches the receiver as
 * the world is stepped. Tests steer the answers through sdk->settings and through a login file in
 * the data folder. SetUp installs the sdk before it creates the receiver.
 */
#include "sdk/platforms/desktop/desktop_native_sdk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/bridge/native_message_receiver.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

using Engine::NativeBridge;

constexpr const char* Jni = "com.util.JniUtil";
constexpr const char* Js = "com.util.JsUtil";

// Stands in for the Android receiver: keeps what the native side sends.
class Receiver : public Engine::Component, public Engine::NativeMessageReceiver {
 public:
  std::vector<std::string> results;
  Receiver() {
    // Messages are kept whole and in arrival order, so tests can compare the exact JSON text.
    OnNativeMessage("ReceiverResult", [this](const std::string& json) { results.push_back(json); });
  }
};

class DesktopNativeSdkTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    sdk = &DesktopNativeSdk::Install();
    // Nothing here hands the receiver to the sdk, so the object name and the message name have to
    // stay in line with what the sdk sends to.
    receiver = world->CreateObject("androidReceiverObj")->AddComponent<Receiver>();
  }
  DesktopNativeSdk* sdk = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(DesktopNativeSdkTest, IsGoneAfterUninstallAndInANewWorldUntilInstalledAgain) {
  DesktopNativeSdk::Uninstall();
  EXPECT_FALSE(NativeBridge::HasClass(Jni));
  EXPECT_FALSE(NativeBridge::HasClass(Js));
  DesktopNativeSdk::Install();
  // An installation belongs to one world, and the restart drops it. The receiver pointer from
  // SetUp belongs to the earlier world too, so it is not used past this point.
  Restart();
  EXPECT_FALSE(NativeBridge::HasClass(Jni));
  DesktopNativeSdk::Install();
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Jni, "getChannel"), "desktop");
}

TEST_F(DesktopNativeSdkTest, AnswersIdentityCallsAsTheNativeSideWould) {
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Jni, "getChannel"), "desktop");
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Js, "getValue2", {"openid"}), ZBEditorConfig::OpenId);
  // An unknown key gives an empty string and does not throw.
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Js, "getValue2", {"other"}), "");

  const auto header = nlohmann::json::parse(NativeBridge::CallStatic<std::string>(Js, "getHeader"));
  // Parsed values are compared, not text, so key order is free here; platform still has to be the
  // string 2 and not a number.
  EXPECT_EQ(header, (nlohmann::json{{"uuid", sdk->settings.uuid},
                                    {"channel", "desktop"},
                                    {"umid", AndroidConfig::UMID},
                                    {"device", "desktop"},
                                    {"platform", "2"}}));
  // Changed after installation and after earlier calls, which shows that the settings are read on
  // each call and not copied at install time.
  sdk->settings.channel = "store";
  sdk->settings.openId = "player-1";
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Jni, "getChannel"), "store");
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Js, "getValue2", {"openid"}), "player-1");
}

TEST_F(DesktopNativeSdkTest, RecordsBannersInterstitialsSpotsAdsAndVibration) {
  NativeBridge::CallStatic(Js, "callAndroid", {2102});
  EXPECT_TRUE(sdk->bannerVisible);
  NativeBridge::CallStatic(Js, "callAndroid", {2103});
  EXPECT_FALSE(sdk->bannerVisible);
  NativeBridge::CallStatic(Js, "showResultAd", {true, 300.0f});
  NativeBridge::CallStatic(Js, "showPauseAd", {true, 300.0f});
  NativeBridge::CallStatic(Js, "showSpotsAd", {"{\"adtype\":0}"});
  NativeBridge::CallStatic(Js, "closeSpotsAd");
  NativeBridge::CallStatic(Js, "Vibrate", {50});

  // The banner codes change bannerVisible and are also logged here in call order.
  EXPECT_EQ(sdk->actionCodes, (std::vector<int>{2102, 2103}));
  ASSERT_EQ(sdk->interstitials.size(), 2u);
  EXPECT_EQ(sdk->interstitials[0].kind, "result");
  EXPECT_EQ(sdk->interstitials[1].kind, "pause");
  EXPECT_EQ(sdk->interstitials[1].top, 300.0f);
  EXPECT_EQ(sdk->spotsAds, std::vector<std::string>{"{\"adtype\":0}"});
  EXPECT_EQ(sdk->spotsAdsClosed, 1);
  EXPECT_EQ(sdk->vibrations, std::vector<int>{50});
  // The signatures are the native ones: a call with other argument kinds fails as it would there.
  EXPECT_THROW(NativeBridge::CallStatic(Js, "callAndroid", {"2102"}), Engine::NativeCallError);
  // The working call above passes 300.0f. A plain 300 is an int and is not converted to float, so
  // callers have to keep the suffix.
  EXPECT_THROW(NativeBridge::CallStatic(Js, "showResultAd", {true, 300}), Engine::NativeCallError);
}

TEST_F(DesktopNativeSdkTest, RewardedVideosAreAnsweredOneSecondAfterCallPay) {
  struct Case {
    const char* name;
    DesktopRewardAnswer answer;
    std::vector<std::string> results;
  };
  const std::vector<Case> cases = {
      {"grant", DesktopRewardAnswer::Grant, {R"({"code":2200,"flag":1})"}},
      {"decline", DesktopRewardAnswer::Decline, {R"({"code":2200,"flag":0})"}},
      {"no answer", DesktopRewardAnswer::NoAnswer, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    receiver->results.clear();
    // Set before callPay, so the choice is in place however early the sdk reads it.
    sdk->settings.rewardAnswer = c.answer;
    NativeBridge::CallStatic(Js, "callPay", {2200});
    // A frame lasts a sixtieth of a second: after 59 frames nothing may have arrived, and the 60th
    // completes the second. The row without an answer must stay empty even then.
    Step(59);
    EXPECT_TRUE(receiver->results.empty());
    Step(1);
    EXPECT_EQ(receiver->results, c.results);
  }
  // The request is recorded in each case, including the one that is never answered.
  EXPECT_EQ(sdk->payCodes, (std::vector<int>{2200, 2200, 2200}));
}

TEST_F(DesktopNativeSdkTest, LoginDataComesFromTheDataFolderWhenPresent) {
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Jni, "getLoginData"), "");
  // The returned true says only that the request was taken; the data itself follows as a message
  // one frame later. With no file that message carries code 500.
  EXPECT_TRUE(NativeBridge::CallStatic<bool>(Jni, "getStringValue", {"loginData"}));
  Step();
  EXPECT_EQ(receiver->results, std::vector<std::string>{R"({"code":500})"});

  const std::string response = R"({"code":200,"msg":"ok","data":{"archivesVersion":3,"userTag":"t"}})";
  data.Write("native_login_data.json", response);
  // The file is picked up without reinstalling, and this call hands its text back unchanged.
  EXPECT_EQ(NativeBridge::CallStatic<std::string>(Jni, "getLoginData"), response);
  receiver->results.clear();
  NativeBridge::CallStatic<bool>(Jni, "getStringValue", {"loginData"});
  Step();
  // The message is a repackaged form: the file's data object moves under logindata and its msg is
  // dropped.
  EXPECT_EQ(receiver->results,
            std::vector<std::string>{R"({"code":200,"logindata":{"archivesVersion":3,"userTag":"t"}})"});

  struct Case {
    const char* name;
    const char* file;
  };
  // All three failures end in the same code 500. The 401 from the file is not passed on, broken
  // JSON does not throw, and a 200 without data counts as a failure.
  for (const Case& c : {Case{"refused login", R"({"code":401,"data":{}})"}, Case{"not json", "{oops"},
                        Case{"no data", R"({"code":200})"}}) {
    SCOPED_TRACE(c.name);
    data.Write("native_login_data.json", c.file);
    receiver->results.clear();
    NativeBridge::CallStatic<bool>(Jni, "getStringValue", {"loginData"});
    Step();
    EXPECT_EQ(receiver->results, std::vector<std::string>{R"({"code":500})"});
  }
}

}  // namespace
}  // namespace ZembraSDK
