/*
 * Wraps the calls into the Android side so that a failing one ends in a log line and a plain
 * result instead of an exception. Each call runs through Failure, which turns a thrown error into
 * an optional message, and the method then picks its answer: an empty string, false, no header or
 * a failure callback. Simple values return directly, while login data and rewarded videos are
 * answered later through the receiver, so here only their failure to start is reported. The header
 * is the one result cached between calls.
 */
#include "sdk/android/android_util.h"

#include <exception>
#include <utility>

#include "engine/bridge/native_bridge.h"
#include "engine/ui/screen.h"
#include "framework/utility/debug.h"
#include "sdk/android/ad_rect.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

using Engine::NativeBridge;
using ZembraFramework::Utility::Debug;

// Runs a native call: the failure's message, or none when it went through.
template <class Call>
std::optional<std::string> Failure(Call&& call) {
  // The return value of the call is dropped, so callers that need a result assign it to a captured
  // variable. Only errors derived from std::exception are caught.
  try {
    std::forward<Call>(call)();
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

}  // namespace

AndroidUtil& AndroidUtil::Instance() { return Engine::ServiceLocator::Current().Get<AndroidUtil>(); }

// ---------------------------------------------------------------- values

std::string AndroidUtil::GetStringMethod(const std::string& method) {
  std::string value;
  if (auto error = Failure([&] { value = NativeBridge::CallStatic<std::string>(jniUtil, method); })) {
    Debug::LogFM("AndroidUtil.GetLoginData.method = " + method + " error = " + *error);
    // An empty string stands for failure here, so a caller cannot tell it from an empty native
    // answer; only the log shows the difference.
    return "";
  }
  return value;
}

std::string AndroidUtil::GetPlatformString() { return GetStringMethod("getChannel"); }

std::string AndroidUtil::GetLoginData() { return GetStringMethod("getLoginData"); }

std::string AndroidUtil::GetStringValue2(const std::string& key) {
  std::string value;
  if (auto error = Failure([&] { value = NativeBridge::CallStatic<std::string>(jsUtil, "getValue2", {key}); })) {
    Debug::LogSDK("AndroidUtil.GetStringValue2.error = " + *error);
    return "";
  }
  return value;
}

std::string AndroidUtil::GetStringValue(const std::string& key) {
  std::string value;
  if (auto error = Failure([&] { value = NativeBridge::CallStatic<std::string>(jsUtil, "getStringValue", {key}); })) {
    Debug::LogSDK("AndroidUtil.GetStringValue.error = " + *error);
    return "";
  }
  return value;
}

std::string AndroidUtil::GetOpenId() { return GetStringValue2("openid"); }

bool AndroidUtil::GetBoolValue(const std::string& key) {
  bool value = false;
  // The native method has the same name as the one in GetStringValue, but it belongs to the other
  // class and is asked for a bool. The two are not interchangeable.
  if (auto error = Failure([&] { value = NativeBridge::CallStatic<bool>(jniUtil, "getStringValue", {key}); })) {
    Debug::LogSDK("AndroidUtil.GetBoolValue.error = " + *error);
    return false;
  }
  return value;
}

void AndroidUtil::GetLoginData(LoginAction suc, TextAction fail) {
  // Both callbacks are stored before the native call, so they are in place however soon the answer
  // arrives.
  LoginSuc = std::move(suc);
  LoginFail = std::move(fail);
  // The bool answer means nothing; the data comes back through the receiver.
  if (auto error = Failure([&] { NativeBridge::CallStatic<bool>(jniUtil, "getStringValue", {"loginData"}); })) {
    Debug::LogSDK("AndroidUtil.GetBoolValue.error = " + *error);
    // No answer will come: the request ends here instead of waiting for ever.
    TextAction failed = std::exchange(LoginFail, nullptr);
    // Both members are empty before the callback runs. If it starts a new login request, that
    // request's callbacks are not wiped afterwards.
    LoginSuc = nullptr;
    if (failed) failed(*error);
  }
}

// ---------------------------------------------------------------- header

std::optional<HttpHead> AndroidUtil::GetHeader() {
  // Once a header has been read, it is returned from here without another native call. Failures
  // are not cached, so each later use tries again.
  if (_httpHead) return _httpHead;
  std::string text;
  if (auto error = Failure([&] { text = NativeBridge::CallStatic<std::string>(jsUtil, "getHeader"); })) {
    Debug::LogSDK("AndroidUtil.GetHeader.error = " + *error);
    return std::nullopt;
  }
  Debug::LogSDK("AndroidUtil.GetHeader.header = " + text);
  const auto parsed = DataStruct::RecordFromText<HttpHead>(text);
  // A text that cannot be parsed is logged with its reason. One that merely yields no record is
  // passed over without an error line further down.
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Debug::LogSDK("AndroidUtil.GetHeader.error = " + parsed.error);
    return std::nullopt;
  }
  // Nothing to cache yet: the next use asks again.
  if (!parsed.Parsed()) return std::nullopt;
  _httpHead = parsed.value;
  return _httpHead;
}

std::string AndroidUtil::GetUUID() {
  const std::optional<HttpHead> header = GetHeader();
  // Without a header the id is empty. Since a missing header is not cached, a later call can still
  // return the real one.
  return header ? header->uuid : "";
}

// ---------------------------------------------------------------- ads and vibration

void AndroidUtil::CallAndroid(int actionCode) {
  const std::string code = std::to_string(actionCode);
  Debug::LogSDK("AndroidUtil.CallAndroid.actionCode = " + code);
  if (auto error = Failure([&] { NativeBridge::CallStatic(jsUtil, "callAndroid", {actionCode}); }))
    Debug::LogSDK("AndroidUtil.CallAndroid.actionCode = " + code + " error = " + *error);
}

void AndroidUtil::ShowBanner() { CallAndroid(ACTION_BANNER_SHOW); }

void AndroidUtil::HideBanner() { CallAndroid(ACTION_BANNER_HIDE); }

// The number and the text are not used. The callback gets true when the native call went through
// without an error, which does not say that an ad was shown or watched. It runs before this method
// returns.
void AndroidUtil::ShowIntersByFinish(int, BoolAction complate, const std::string&) {
  const auto error = Failure([&] {
    NativeBridge::CallStatic(jsUtil, "showResultAd", {true, AndroidConfig::IntersTop});
  });
  if (error) Debug::LogSDK("ShowIntersByFinish.error" + *error);
  if (complate) complate(!error);
}

// Answers in the same way as ShowIntersByFinish: the callback reports the native call, not the ad.
void AndroidUtil::ShowIntersByPause(int, BoolAction complate, const std::string&) {
  const auto error = Failure([&] {
    NativeBridge::CallStatic(jsUtil, "showPauseAd", {true, AndroidConfig::IntersTop});
  });
  if (error) Debug::LogSDK("AndroidUtil.ShowIntersByPause.error = " + *error);
  if (complate) complate(!error);
}

void AndroidUtil::ShowReward() {
  const auto error = Failure([&] { NativeBridge::CallStatic(jsUtil, "callPay", {ACTION_AD_REWARD}); });
  // A started video gets its result through the receiver. Only a call that failed is answered
  // below, because no message will follow it and the player would wait for nothing.
  if (!error) return;
  Debug::LogSDK("AndroidUtil.ShowReward.error = " + *error);
  // There may be no platform or no failure callback set; then the log line is all that remains of
  // the failure.
  ZBSDKBase* platform = CurrentPlatform();
  // A copy: the callback may start another video and replace it.
  const ZBSDKBase::Action fail = platform ? platform->RewardAdFail : nullptr;
  if (fail) fail();
}

void AndroidUtil::ShowCustomAd(int sizeX, int sizeY, int posX, int posY) {
  // Zeros are replaced by defaults worked out from the current screen. On 1080 × 1920 a zero
  // position becomes x = 100 - 540 = -440 and y = 960 - 100 = 860, counted from the centre.
  const std::string request =
      CustomAdRequest(sizeX, sizeY, posX, posY, Engine::Screen::Width(), Engine::Screen::Height());
  if (auto error = Failure([&] { NativeBridge::CallStatic(jsUtil, "showSpotsAd", {request}); }))
    Debug::LogSDK("ShowCustomAd error = " + *error);
}

void AndroidUtil::HideCustomAd() {
  if (auto error = Failure([&] { NativeBridge::CallStatic(jsUtil, "closeSpotsAd"); }))
    Debug::LogSDK("HideCustomAd.error = " + *error);
}

// A device that cannot carry out the call leaves only a log line; the caller is not told.
void AndroidUtil::Vibrate(int milliseconds) {
  if (auto error = Failure([&] { NativeBridge::CallStatic(jsUtil, "Vibrate", {milliseconds}); }))
    Debug::LogSDK("AndroidUtil.Vibrate.error = " + *error);
}

}  // namespace ZembraSDK
