/*
 * Pins how AndroidUtil talks to the native side: which class and method each call reaches, what
 * comes back, and what happens when the call fails. A test either puts NativeSdkDouble in place,
 * which records calls as text and gives prepared answers, or uninstalls the native side so that
 * its classes are missing. Failures end as a fallback value, a log line or an immediate callback,
 * not as an exception to the caller. The header is kept after its first good read, so a test that
 * wants another fetch clears it. The custom ad request is built directly, without a world.
 */
#include "sdk/android/android_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/ui/screen.h"
#include "sdk/android/ad_rect.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/native_sdk_double.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

class AndroidUtilTest : public Testing::TestWorld {
 protected:
  // The running world's, so a restart gives a new one.
  static AndroidUtil& util() { return AndroidUtil::Instance(); }
};

// What one AndroidUtil call asks of the native side.
struct CallCase {
  const char* name;
  std::function<void(AndroidUtil&)> call;
  std::string expected;
};

TEST_F(AndroidUtilTest, EveryCallReachesItsNativeMethodWithItsArguments) {
  NativeSdkDouble native;
  // 120.5 is exact in binary, so it prints without stray digits in the two interstitial calls
  // below.
  AndroidConfig::IntersTop = 120.5f;
  Engine::Screen::SetSize(1080, 1920);
  // Names do not always match: GetOpenId asks getValue2 for "openid", GetBoolValue uses
  // getStringValue of JniUtil while GetStringValue uses the one of JsUtil, and GetLoginData with
  // callbacks asks for "loginData" instead of calling getLoginData. The number and text given to
  // the interstitial calls do not reach the native side.
  const std::vector<CallCase> cases = {
      {"GetPlatformString", [](AndroidUtil& u) { u.GetPlatformString(); }, "JniUtil.getChannel()"},
      {"GetLoginData", [](AndroidUtil& u) { u.GetLoginData(); }, "JniUtil.getLoginData()"},
      {"GetStringMethod", [](AndroidUtil& u) { u.GetStringMethod("getChannel"); }, "JniUtil.getChannel()"},
      {"GetStringValue2", [](AndroidUtil& u) { u.GetStringValue2("k"); }, R"(JsUtil.getValue2("k"))"},
      {"GetStringValue", [](AndroidUtil& u) { u.GetStringValue("k"); }, R"(JsUtil.getStringValue("k"))"},
      {"GetOpenId", [](AndroidUtil& u) { u.GetOpenId(); }, R"(JsUtil.getValue2("openid"))"},
      {"GetBoolValue", [](AndroidUtil& u) { u.GetBoolValue("k"); }, R"(JniUtil.getStringValue("k"))"},
      {"GetLoginData async", [](AndroidUtil& u) { u.GetLoginData(nullptr, nullptr); },
       R"(JniUtil.getStringValue("loginData"))"},
      {"GetHeader", [](AndroidUtil& u) { u.GetHeader(); }, "JsUtil.getHeader()"},
      {"CallAndroid", [](AndroidUtil& u) { u.CallAndroid(7); }, "JsUtil.callAndroid(7)"},
      {"ShowBanner", [](AndroidUtil& u) { u.ShowBanner(); }, "JsUtil.callAndroid(2102)"},
      {"HideBanner", [](AndroidUtil& u) { u.HideBanner(); }, "JsUtil.callAndroid(2103)"},
      {"ShowIntersByFinish", [](AndroidUtil& u) { u.ShowIntersByFinish(4, nullptr, "end"); },
       "JsUtil.showResultAd(true, 120.5)"},
      {"ShowIntersByPause", [](AndroidUtil& u) { u.ShowIntersByPause(4, nullptr, "menu"); },
       "JsUtil.showPauseAd(true, 120.5)"},
      {"ShowReward", [](AndroidUtil& u) { u.ShowReward(); }, "JsUtil.callPay(2200)"},
      {"ShowCustomAd", [](AndroidUtil& u) { u.ShowCustomAd(300, 400, 10, 20); },
       "JsUtil.showSpotsAd(\"" + CustomAdRequest(300, 400, 10, 20, 1080, 1920) + "\")"},
      {"HideCustomAd", [](AndroidUtil& u) { u.HideCustomAd(); }, "JsUtil.closeSpotsAd()"},
      {"Vibrate", [](AndroidUtil& u) { u.Vibrate(50); }, "JsUtil.Vibrate(50)"},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    native.calls.clear();
    c.call(util());
    EXPECT_EQ(native.calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(AndroidUtilTest, AnswersOfTheNativeSideComeBackUnchanged) {
  NativeSdkDouble native;
  // Answers are found by method name without the class, so the one for getStringValue serves both
  // GetStringValue on JsUtil and GetBoolValue on JniUtil.
  native.answers = {{"getChannel", "store"}, {"getLoginData", "{}"}, {"getValue2", "open-1"}, {"getStringValue", "v"}};
  EXPECT_EQ(util().GetPlatformString(), "store");
  EXPECT_EQ(util().GetLoginData(), "{}");
  EXPECT_EQ(util().GetOpenId(), "open-1");
  EXPECT_EQ(util().GetStringValue("k"), "v");
  EXPECT_TRUE(util().GetBoolValue("k"));
}

// A native call that fails: the fallback value and the one log line it leaves.
struct FailureCase {
  const char* name;
  // Returns text for every call so that one comparison fits all; calls without a result give an
  // empty text.
  std::function<std::string(AndroidUtil&)> call;
  std::string fallback;
  std::string logPrefix;
};

TEST_F(AndroidUtilTest, FailingNativeCallsAreLoggedAndFallBack) {
  const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
  // Some lines carry another method's name, which matters when searching a log: GetPlatformString
  // logs as GetLoginData with method getChannel, GetOpenId as GetStringValue2 and GetUUID as
  // GetHeader.
  const std::vector<FailureCase> cases = {
      {"GetPlatformString", [](AndroidUtil& u) { return u.GetPlatformString(); }, "",
       "ZBFM.AndroidUtil.GetLoginData.method = getChannel error = "},
      {"GetLoginData", [](AndroidUtil& u) { return u.GetLoginData(); }, "",
       "ZBFM.AndroidUtil.GetLoginData.method = getLoginData error = "},
      {"GetOpenId", [](AndroidUtil& u) { return u.GetOpenId(); }, "", "ZBSDK.AndroidUtil.GetStringValue2.error = "},
      {"GetStringValue", [](AndroidUtil& u) { return u.GetStringValue("k"); }, "",
       "ZBSDK.AndroidUtil.GetStringValue.error = "},
      {"GetBoolValue", [&](AndroidUtil& u) { return text(u.GetBoolValue("k")); }, "false",
       "ZBSDK.AndroidUtil.GetBoolValue.error = "},
      {"GetUUID", [](AndroidUtil& u) { return u.GetUUID(); }, "", "ZBSDK.AndroidUtil.GetHeader.error = "},
      {"CallAndroid", [](AndroidUtil& u) { return u.CallAndroid(2102), std::string(); }, "",
       "ZBSDK.AndroidUtil.CallAndroid.actionCode = 2102 error = "},
      {"ShowReward", [](AndroidUtil& u) { return u.ShowReward(), std::string(); }, "",
       "ZBSDK.AndroidUtil.ShowReward.error = "},
      {"ShowCustomAd", [](AndroidUtil& u) { return u.ShowCustomAd(0, 0, 0, 0), std::string(); }, "",
       "ZBSDK.ShowCustomAd error = "},
      {"HideCustomAd", [](AndroidUtil& u) { return u.HideCustomAd(), std::string(); }, "",
       "ZBSDK.HideCustomAd.error = "},
      {"Vibrate", [](AndroidUtil& u) { return u.Vibrate(80), std::string(); }, "",
       "ZBSDK.AndroidUtil.Vibrate.error = "},
  };
  // Both ways a native call fails: the class is missing, or the method throws.
  DesktopNativeSdk::Uninstall();
  // Stays empty in the first round, where no native class exists; filling it in the second puts
  // the failing double in place.
  std::optional<NativeSdkDouble> native;
  for (const bool missing : {true, false}) {
    if (!missing) {
      native.emplace();
      native->broken = true;
    }
    for (const FailureCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (missing ? ", class missing" : ", method throws"));
      log.Clear();
      std::string result;
      ASSERT_NO_THROW(result = c.call(util()));
      EXPECT_EQ(result, c.fallback);
      std::vector<std::string> errors;
      for (const auto& line : log.Texts())
        if (line.find("error") != std::string::npos) errors.push_back(line);
      // Must stop the test here: errors[0] is read next, and an empty list has none.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind(c.logPrefix, 0), 0u) << errors[0];
      // Tells the two rounds apart by the cause: a missing class says not found, the throwing
      // double says broke.
      EXPECT_NE(errors[0].find(missing ? "not found" : "broke"), std::string::npos) << errors[0];
    }
  }
}

TEST_F(AndroidUtilTest, InterstitialsCompleteAtOnceOrWithFalse) {
  std::vector<bool> heard;
  const auto complate = [&heard](bool shown) { heard.push_back(shown); };
  {
    NativeSdkDouble native;
    util().ShowIntersByFinish(1, complate);
    util().ShowIntersByPause(1, complate);
    // Before any frame: the native side reports no closing.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  }
  heard.clear();
  log.Clear();
  DesktopNativeSdk::Uninstall();
  util().ShowIntersByFinish(1, complate);
  EXPECT_EQ(heard, std::vector<bool>{false});
  ASSERT_EQ(log.Texts().size(), 1u);
  EXPECT_EQ(log.Texts()[0], "ZBSDK.ShowIntersByFinish.errornative class not found: com.util.JsUtil");
  util().ShowIntersByPause(1, complate);
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  // No callback is no callback.
  EXPECT_NO_THROW(util().ShowIntersByFinish(1, nullptr));
}

TEST_F(AndroidUtilTest, AFailedLoginRequestAnswersAtOnce) {
  DesktopNativeSdk::Uninstall();
  std::vector<std::string> failures;
  bool succeeded = false;
  util().GetLoginData([&](const DataStruct::LoginData&) { succeeded = true; },
                      [&](const std::string& text) { failures.push_back(text); });
  // No frame has run: the failure is handed over inside the call.
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(failures, std::vector<std::string>{"native class not found: com.util.JniUtil"});
  // Both callbacks are dropped, so a late native answer finds no request to complete.
  EXPECT_FALSE(util().LoginSuc);
  EXPECT_FALSE(util().LoginFail);
}

// ---------------------------------------------------------------- header

TEST_F(AndroidUtilTest, TheHeaderIsReadByTheRecordRule) {
  struct Case {
    const char* name;
    const char* text;
    bool parsed;
    HttpHead expected;
  };
  // The root must be an object, otherwise there is no header at all. Inside it a field that is
  // absent, null or of another type ends up empty without affecting the others, and unknown keys
  // are ignored. The expected values are in the order uuid, channel, umid, device, platform.
  const std::vector<Case> cases = {
      {"full",
       R"({"uuid":"u","channel":"c","umid":"m","device":"d","platform":"2","extra":1})",
       true,
       {"u", "c", "m", "d", "2"}},
      {"missing keys keep their initial value", R"({"uuid":"u"})", true, {"u", "", "", "", ""}},
      {"null field reads as empty", R"({"uuid":null,"channel":"c"})", true, {"", "c", "", "", ""}},
      {"wrong type keeps the initial value", R"({"uuid":5,"channel":"c"})", true, {"", "c", "", "", ""}},
      {"an array", R"(["u"])", false, {}},
      {"a bare text", R"("u")", false, {}},
      {"broken JSON", R"({"uuid":)", false, {}},
      {"empty", "", false, {}},
      {"null", "null", false, {}},
  };
  NativeSdkDouble native;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A header that parsed is kept, so without this reset the next case would get the last one and
    // not fetch.
    util()._httpHead.reset();
    native.answers["getHeader"] = c.text;
    log.Clear();
    const std::optional<HttpHead> head = util().GetHeader();
    ASSERT_EQ(head.has_value(), c.parsed);
    // Logged for unusable text as well, so a bad header can be read from the log.
    EXPECT_TRUE(log.Contains(std::string("ZBSDK.AndroidUtil.GetHeader.header = ") + c.text));
    if (!c.parsed) continue;
    EXPECT_EQ(head->uuid, c.expected.uuid);
    EXPECT_EQ(head->channel, c.expected.channel);
    EXPECT_EQ(head->umid, c.expected.umid);
    EXPECT_EQ(head->device, c.expected.device);
    EXPECT_EQ(head->platform, c.expected.platform);
  }
}

TEST_F(AndroidUtilTest, TheHeaderIsFetchedUntilItCameOnceThenKept) {
  NativeSdkDouble native;
  // No answer is prepared yet, so both reads come back empty and neither is kept as the header.
  EXPECT_EQ(util().GetUUID(), "");
  EXPECT_EQ(util().GetUUID(), "");
  native.answers["getHeader"] = R"({"uuid":"first"})";
  EXPECT_EQ(util().GetUUID(), "first");
  native.answers["getHeader"] = R"({"uuid":"second"})";
  EXPECT_EQ(util().GetUUID(), "first");
  // Four reads, three fetches: two brought nothing, the third brought "first", and the fourth was
  // answered from the kept header, which is why "second" does not show.
  EXPECT_EQ(native.calls, std::vector<std::string>(3, "JsUtil.getHeader()"));
}

// ---------------------------------------------------------------- custom ad request

TEST(CustomAdRequestTest, ZerosAskForTheDefaultSizeAndPosition) {
  struct Case {
    const char* name;
    int sizeX, sizeY, posX, posY, width, height;
    const char* expected;
  };
  // The default position comes out as -(1080 / 2) + 100 = -440 and 1920 / 2 - 100 = 860. 1081 and
  // 1921 give the same, as integer division makes 540 and 960; rounding -540.5 down would give
  // -441. The default size of 600 x 800 does not follow the window.
  const std::vector<Case> cases = {
      {"all zeros on 1080 x 1920", 0, 0, 0, 0, 1080, 1920,
       R"({"adtype":0,"pageType":"OTHER",)"
       R"("winSize":{"width":1080.0,"height":1920.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowSize":{"width":600.0,"height":800.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowPos":{"width":0.0,"height":0.0,"x":-440.0,"y":860.0,"z":0.0}})"},
      {"odd sides halve toward zero", 0, 0, 0, 0, 1081, 1921,
       R"({"adtype":0,"pageType":"OTHER",)"
       R"("winSize":{"width":1081.0,"height":1921.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowSize":{"width":600.0,"height":800.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowPos":{"width":0.0,"height":0.0,"x":-440.0,"y":860.0,"z":0.0}})"},
      {"given values pass through, negatives too", 320, 240, -5, 7, 720, 1280,
       R"({"adtype":0,"pageType":"OTHER",)"
       R"("winSize":{"width":720.0,"height":1280.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowSize":{"width":320.0,"height":240.0,"x":0.0,"y":0.0,"z":0.0},)"
       R"("nowPos":{"width":0.0,"height":0.0,"x":-5.0,"y":7.0,"z":0.0}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared as text, so key order and the .0 on whole numbers are part of what is pinned.
    EXPECT_EQ(CustomAdRequest(c.sizeX, c.sizeY, c.posX, c.posY, c.width, c.height), c.expected);
  }
}

}  // namespace
}  // namespace ZembraSDK
