/*
 * Parses each native message into a ReceiverData record and picks a handler by its code. Login
 * handlers take the callbacks out of AndroidUtil before running one, while the reward handler
 * copies its callback from the platform object and then raises RewardClose. Exceptions from
 * handlers and the callbacks they run are caught in ReceiverResult and logged.
 */
#include "sdk/android/android_receiver.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/world.h"
#include "framework/utility/debug.h"
#include "sdk/android/android_util.h"
#include "sdk/android/receiver_data.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

void LogError(const std::string& message) { Debug::LogSDK("AndroidReceiver.ReceiverResult.error = " + message); }

// Ends the pending login-data request: both callbacks go, so the request has
// one outcome and a callback may start the next request.
std::pair<AndroidUtil::LoginAction, AndroidUtil::TextAction> TakeLoginRequest() {
  AndroidUtil& util = AndroidUtil::Instance();
  return {std::exchange(util.LoginSuc, nullptr), std::exchange(util.LoginFail, nullptr)};
}

}  // namespace

AndroidReceiver::AndroidReceiver() {
  OnNativeMessage(MessageMethod, [this](const std::string& json) { ReceiverResult(json); });
}

void AndroidReceiver::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

void AndroidReceiver::ReceiverResult(const std::string& json) {
  Debug::LogSDK("AndroidReceiver.ReceiverResult.json = " + json);
  const auto parsed = DataStruct::RecordFromText<ReceiverData>(json);
  if (parsed.status == DataStruct::ParseStatus::Failed) return LogError(parsed.error);
  // Parsing can succeed without yielding a record, in which case the value must not be used.
  if (!parsed.Parsed()) return LogError("the message holds no data");
  const ReceiverData& data = parsed.value;
  try {
    // The codes are modifiable statics, which a switch could not take as case labels. An unknown
    // code matches no branch and is ignored.
    if (data.code == AndroidUtil::ACTION_AD_REWARD) {
      OnRewardResult(data);
    } else if (data.code == AndroidUtil::ACTION_LOGIN_SUC) {
      OnLoginSuc(data);
    } else if (data.code == AndroidUtil::ACTION_LOGIN_FAIL) {
      OnLoginFail("AndroidReceiver.OnLoginFail");
    }
  } catch (const std::exception& e) {
    LogError(e.what());
  }
}

void AndroidReceiver::OnRewardResult(const ReceiverData& data) {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform) throw std::runtime_error("no platform implementation for the reward result");
  // Any flag but 1 counts as not earned, including the -1 that a message without a flag leaves.
  platform->IsRewardSuc = data.flag == 1;
  // Kept locally so the event below reports this video even if the callback changes IsRewardSuc.
  const bool earned = platform->IsRewardSuc;
  // Copies: a callback may start the next video and replace them.
  const ZBSDKBase::Action callback = earned ? platform->RewardAdSuc : platform->RewardAdFail;
  if (callback) callback();
  SDKEvent::RewardClose.Raise(earned);
}

void AndroidReceiver::OnLoginSuc(const ReceiverData& data) {
  // A success without data is turned into a failure, so the waiting caller still gets an answer.
  if (!data.logindata) return OnLoginFail("ReceiverData.logindata = null");
  auto [suc, fail] = TakeLoginRequest();
  if (suc) suc(*data.logindata);
}

void AndroidReceiver::OnLoginFail(const std::string& text) {
  auto [suc, fail] = TakeLoginRequest();
  if (fail) fail(text);
}

}  // namespace ZembraSDK
