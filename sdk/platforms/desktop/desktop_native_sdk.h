#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ZembraSDK {

// How the stand-in answers a rewarded video.
enum class DesktopRewardAnswer { Grant, Decline, NoAnswer };

// The native SDK of the app, as the desktop plays it: registers the classes
// com.util.JniUtil and com.util.JsUtil on the engine's native bridge, answers
// their calls as the Android side would, and records what the game asked for.
// It also plays the one Android system class the SDK calls, the media scanner
// (android.media.MediaScannerConnection.scanFile with the file's path).
// Asynchronous answers arrive as messages to "androidReceiverObj".ReceiverResult.
//
// A desktop run installs it after creating its world (a new world starts with
// no native classes); Install() again gives a fresh one, Uninstall() leaves the
// classes missing.
class DesktopNativeSdk {
 public:
  static constexpr const char* JniUtilClass = "com.util.JniUtil";
  static constexpr const char* JsUtilClass = "com.util.JsUtil";
  static constexpr const char* MediaScannerClass = "android.media.MediaScannerConnection";
  static constexpr const char* ReceiverObject = "androidReceiverObj";
  static constexpr const char* ReceiverMethod = "ReceiverResult";
  // A login response (the backend's JSON) in the data folder, when present.
  static constexpr const char* LoginDataFile = "native_login_data.json";
  static constexpr int ActionBannerShow = 2102;
  static constexpr int ActionBannerHide = 2103;
  static constexpr int ActionAdReward = 2200;

  struct Settings {
    std::string channel = "desktop";
    std::string uuid = "00000000000000000000000000000000";
    std::string device = "desktop";
    // Empty: the Android settings' application key and platform code at the time of the call.
    std::string umid;
    std::string platform;
    // Empty: the editor settings' test open id at the time of the call.
    std::string openId;
    DesktopRewardAnswer rewardAnswer = DesktopRewardAnswer::Grant;
    // Unscaled frame time between callPay and its answer.
    float rewardDelaySeconds = 1.0f;
  };

  struct Interstitial {
    // "result" (end of level) or "pause".
    std::string kind;
    bool show = false;
    float top = 0;
  };

  // Registers both classes with a fresh stand-in, replacing any earlier one.
  static DesktopNativeSdk& Install();
  static void Uninstall();
  // The installed stand-in, or null.
  static DesktopNativeSdk* Installed();

  Settings settings;
  // When set, the next rewarded video is answered this way, then the setting holds again.
  std::optional<DesktopRewardAnswer> nextRewardAnswer;

  // What the game asked for, in order.
  bool bannerVisible = false;
  std::vector<int> actionCodes;
  std::vector<Interstitial> interstitials;
  std::vector<int> payCodes;
  std::vector<std::string> spotsAds;
  int spotsAdsClosed = 0;
  std::vector<int> vibrations;
  // Files handed to the media scanner.
  std::vector<std::string> scannedFiles;

  // The answers, as the calls give them.
  std::string Header() const;
  std::string OpenId() const;
  // The login data file's text, or "" when there is none.
  std::string LoginData() const;

 private:
  DesktopNativeSdk() = default;
  void RegisterClasses();
  void CallAndroid(int code);
  void CallPay(int code);
  void AnswerLoginRequest() const;
};

}  // namespace ZembraSDK
