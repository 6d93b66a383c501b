/*
 * Feeds JSON messages to the Android receiver the way the native side does and records who hears
 * them. A message goes from the bridge to the receiver, which picks its target by code: 2200
 * answers the pending reward through the platform, while 200 and 500 answer the pending login
 * through AndroidUtil's two callbacks. The tests arm the callbacks first, send, and then compare
 * what Heard collected. A login request is used up by its first answer, and messages the receiver
 * cannot use reach nobody.
 */
#include "sdk/android/android_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "sdk/android/android_util.h"
#include "sdk/android/zb_android.h"
#include "sdk/core/sdk_event.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::NativeBridge;

// Everything the receiver can reach: the platform's reward callbacks, the
// pending login request and the reward hook.
struct Heard {
  int rewardSuccesses = 0;
  int rewardFailures = 0;
  // The earned flag of each close, in order; a list, so that a second close would show.
  std::vector<bool> closes;
  std::vector<int> logins;
  std::vector<std::string> loginFailures;
  bool Nothing() const {
    return rewardSuccesses == 0 && rewardFailures == 0 && closes.empty() && logins.empty() && loginFailures.empty();
  }
};

class AndroidReceiverTest : public SdkBaseFixtureOf<ZBAndroid> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    native = &DesktopNativeSdk::Install();
    // The desktop native side must stay silent, so a reward is answered by the messages a test
    // sends and by nothing else.
    native->settings.rewardAnswer = DesktopRewardAnswer::NoAnswer;
    sdk->Init();
    rewardClose = SDKEvent::RewardClose.Connect([this](bool earned) { heard.closes.push_back(earned); });
  }
  void ArmReward() {
    sdk->ShowReward(
        "", [this] { ++heard.rewardSuccesses; }, [this] { ++heard.rewardFailures; });
  }
  void ArmLogin() {
    // Sets the pair directly, with no native request, so no answer but the test's own can arrive.
    AndroidUtil::Instance().LoginSuc = [this](const DataStruct::LoginData& d) {
      heard.logins.push_back(d.archivesVersion);
    };
    AndroidUtil::Instance().LoginFail = [this](const std::string& text) { heard.loginFailures.push_back(text); };
  }
  // Delivers a message as the native side sends it.
  void Send(const std::string& json) {
    NativeBridge::SendMessage("androidReceiverObj", "ReceiverResult", json);
    Step();
  }
  DesktopNativeSdk* native = nullptr;
  Heard heard;
  Engine::Subscription rewardClose;  // the event outlives the test
};

TEST_F(AndroidReceiverTest, RewardResultsReachThePlatformAndTheHook) {
  struct Case {
    const char* message;
    bool earned;
  };
  // Only a flag of exactly 1 earns the reward: 0, 2 and a missing flag all count as not earned,
  // and a key the receiver does not know is ignored.
  for (const Case& c : {Case{R"({"code":2200,"flag":1})", true}, Case{R"({"code":2200,"flag":0})", false},
                        Case{R"({"code":2200})", false}, Case{R"({"code":2200,"flag":2,"extra":"x"})", false}}) {
    SCOPED_TRACE(c.message);
    heard = {};
    ArmReward();
    log.Clear();
    Send(c.message);
    EXPECT_EQ(heard.rewardSuccesses, c.earned ? 1 : 0);
    EXPECT_EQ(heard.rewardFailures, c.earned ? 0 : 1);
    EXPECT_EQ(heard.closes, std::vector<bool>{c.earned});
    EXPECT_EQ(sdk->IsRewardSuc, c.earned);
    EXPECT_TRUE(log.Contains(std::string("ZBSDK.AndroidReceiver.ReceiverResult.json = ") + c.message));
  }
}

TEST_F(AndroidReceiverTest, MessagesItCannotUseOnlyLog) {
  struct Case {
    const char* message;
    bool logsError;
  };
  // An object with an unknown code or with none is passed over without an error line. Text that
  // does not parse, a root that is not an object and a code that is text, a fraction or null each
  // log one.
  const std::vector<Case> cases = {
      {R"({"code":404,"flag":1})", false},
      {R"({"flag":1})", false},
      {"{broken", true},
      {R"({"code":"2200"})", true},
      {R"({"code":2200.5,"flag":1})", true},
      {"[2200]", true},
      {"null", true},
      {"", true},
      {R"({"code":null,"logindata":{}})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    heard = {};
    ArmReward();
    ArmLogin();
    log.Clear();
    Send(c.message);
    EXPECT_TRUE(heard.Nothing());
    int errors = 0;
    for (const auto& line : log.Texts())
      if (line.rfind("ZBSDK.AndroidReceiver.ReceiverResult.error = ", 0) == 0) ++errors;
    EXPECT_EQ(errors, c.logsError ? 1 : 0);
  }
}

TEST_F(AndroidReceiverTest, ARewardResultWithoutAPlatformIsLogged) {
  // sdk must not be used after this; the step lets the removal finish before the message comes.
  world->Destroy(sdk);
  Step();
  log.Clear();
  Send(R"({"code":2200,"flag":1})");
  EXPECT_TRUE(heard.closes.empty());
  EXPECT_TRUE(
      log.Contains("ZBSDK.AndroidReceiver.ReceiverResult.error = no platform implementation for the reward result"));
}

TEST_F(AndroidReceiverTest, LoginResultsAnswerThePendingRequestOnce) {
  struct Case {
    const char* name;
    const char* message;
    std::vector<int> logins;
    std::vector<std::string> failures;
  };
  // A success without usable data ends as a failure with its own text, whether logindata is absent
  // or null, while a failure code ignores the data it carries.
  const std::vector<Case> cases = {
      {"success", R"({"code":200,"logindata":{"archivesVersion":3}})", {3}, {}},
      {"success without data", R"({"code":200})", {}, {"ReceiverData.logindata = null"}},
      {"success with null data", R"({"code":200,"logindata":null})", {}, {"ReceiverData.logindata = null"}},
      {"failure", R"({"code":500,"logindata":{"archivesVersion":3}})", {}, {"AndroidReceiver.OnLoginFail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard = {};
    ArmLogin();
    Send(c.message);
    EXPECT_EQ(heard.logins, c.logins);
    EXPECT_EQ(heard.loginFailures, c.failures);
    // The request is over: a late or repeated answer reaches nobody.
    Send(R"({"code":500})");
    // heard is not cleared before the repeats, so one extra call would lengthen a list.
    Send(c.message);
    EXPECT_EQ(heard.logins, c.logins);
    EXPECT_EQ(heard.loginFailures, c.failures);
  }
}

TEST_F(AndroidReceiverTest, ALoginCallbackMayStartTheNextRequest) {
  AndroidUtil& util = AndroidUtil::Instance();
  util.LoginFail = [this, &util](const std::string& text) {
    heard.loginFailures.push_back(text);
    // Starts a request from inside the failure callback. The receiver has to let go of the old
    // pair before it calls, since clearing afterwards would wipe the new callback.
    util.GetLoginData([this](const DataStruct::LoginData& d) { heard.logins.push_back(d.archivesVersion); }, nullptr);
  };
  Send(R"({"code":500})");
  EXPECT_EQ(heard.loginFailures, std::vector<std::string>{"AndroidReceiver.OnLoginFail"});
  EXPECT_TRUE(util.LoginSuc) << "the new request's callback stays";
}

TEST_F(AndroidReceiverTest, TheLoginRequestGoesThroughTheNativeSide) {
  data.Write(DesktopNativeSdk::LoginDataFile, R"({"code":200,"msg":"ok","data":{"archivesVersion":9}})");
  AndroidUtil::Instance().GetLoginData(
      [this](const DataStruct::LoginData& d) { heard.logins.push_back(d.archivesVersion); },
      [this](const std::string& text) { heard.loginFailures.push_back(text); });
  EXPECT_TRUE(heard.logins.empty()) << "the answer arrives as a message";
  Step();
  EXPECT_EQ(heard.logins, std::vector<int>{9});

  // Without the file the native side answers with a failure; the success callback may be null.
  std::filesystem::remove(data.Path() / DesktopNativeSdk::LoginDataFile);
  AndroidUtil::Instance().GetLoginData(nullptr,
                                       [this](const std::string& text) { heard.loginFailures.push_back(text); });
  Step();
  EXPECT_EQ(heard.loginFailures, std::vector<std::string>{"AndroidReceiver.OnLoginFail"});
}

}  // namespace
}  // namespace ZembraSDK
