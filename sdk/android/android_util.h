#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/service_locator.h"
#include "sdk/android/http_head.h"
#include "sdk/core/records/login_data.h"

namespace ZembraSDK {

// Every call into the app's native SDK (classes com.util.JniUtil and
// com.util.JsUtil). Each call is guarded: a missing or failing native SDK is
// logged and turns into the stated fallback, never into an exception.
// Main thread only.
class AndroidUtil {
 public:
  using LoginAction = std::function<void(const DataStruct::LoginData&)>;
  using TextAction = std::function<void(const std::string&)>;
  using BoolAction = std::function<void(bool)>;

  // callAndroid codes.
  static inline int ACTION_BANNER_SHOW = 2102;
  static inline int ACTION_BANNER_HIDE = 2103;
  // callPay code of a rewarded video, and the receiver code of its result.
  static inline int ACTION_AD_REWARD = 2200;
  // Receiver codes of the channel login.
  static inline int ACTION_LOGIN_SUC = 200;
  static inline int ACTION_LOGIN_FAIL = 500;

  static AndroidUtil& Instance();

  // A JniUtil method without arguments that returns a text; "" on failure.
  std::string GetStringMethod(const std::string& method);
  // The channel name.
  std::string GetPlatformString();
  // The login response JSON of the channel login; "" when there is none.
  std::string GetLoginData();
  // JsUtil.getValue2 / JsUtil.getStringValue; "" on failure.
  std::string GetStringValue2(const std::string& key);
  std::string GetStringValue(const std::string& key);
  std::string GetOpenId();
  // JniUtil.getStringValue; false on failure.
  bool GetBoolValue(const std::string& key);
  // Asks the native SDK for the login data; the answer arrives at the receiver
  // (AndroidReceiver), which calls suc or fail once.
  void GetLoginData(LoginAction suc, TextAction fail);

  // The device header, fetched once successfully and then cached; none while
  // the native SDK gives nothing usable.
  std::optional<HttpHead> GetHeader();
  // The header's uuid; "" without a header.
  std::string GetUUID();

  void CallAndroid(int actionCode);
  void ShowBanner();
  void HideBanner();
  // The native side reports no completion: complate gets true as soon as the
  // request went through, false when it failed. Level and scene stay here.
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "");
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "");
  // Starts a rewarded video; its result arrives at the receiver. A failed start
  // calls the platform implementation's RewardAdFail.
  void ShowReward();
  void ShowCustomAd(int sizeX, int sizeY, int posX, int posY);
  void HideCustomAd();
  void Vibrate(int milliseconds);

  // The pending login-data request.
  LoginAction LoginSuc;
  TextAction LoginFail;
  std::optional<HttpHead> _httpHead;

 private:
  friend class Engine::ServiceLocator;
  AndroidUtil() = default;

  // The native classes, as the bridge names them.
  const std::string jsUtil = "com.util.JsUtil";
  const std::string jniUtil = "com.util.JniUtil";
};

}  // namespace ZembraSDK
