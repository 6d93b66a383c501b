/*
 * Plays the native side of the SDK on the desktop, behind the same bridge calls the game makes on
 * Android. Install creates the single instance and registers classes whose handlers capture it; a
 * call from the game then lands in a handler that returns a value from the settings or records the
 * request in a public member. Login requests and rewarded videos are also answered by a JSON
 * message sent to the receiver object. Because handlers point at the instance, it has to outlive
 * their registration.
 */
#include "sdk/platforms/desktop/desktop_native_sdk.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/json_text.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"

namespace ZembraSDK {
namespace {

using Engine::NativeArgs;
using Engine::NativeBridge;
using Engine::NativeClass;
using Engine::NativeType;
using Engine::NativeValue;

// A login response is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxLoginDataBytes = 1 << 20;

// Owns the one instance. Returning the pointer by reference lets Install and Uninstall replace or
// clear it in place.
std::unique_ptr<DesktopNativeSdk>& Current() {
  static std::unique_ptr<DesktopNativeSdk> current;
  return current;
}

void SendToReceiver(const nlohmann::ordered_json& message, float delaySeconds = 0) {
  NativeBridge::SendMessage(DesktopNativeSdk::ReceiverObject, DesktopNativeSdk::ReceiverMethod, message.dump(),
                            delaySeconds);
}

}  // namespace

DesktopNativeSdk& DesktopNativeSdk::Install() {
  // The earlier instance is destroyed here, so references obtained from a previous Install or
  // Installed are no longer valid, and its settings and records are gone.
  Uninstall();
  Current().reset(new DesktopNativeSdk());
  Current()->RegisterClasses();
  return *Current();
}

void DesktopNativeSdk::Uninstall() {
  // Makes a repeated call harmless, and lets Install call this when nothing was installed.
  if (!Current()) return;
  // Unregistering comes before the reset: the handlers hold a raw this, and a call arriving after
  // destruction would reach a dead object.
  NativeBridge::UnregisterClass(JniUtilClass);
  NativeBridge::UnregisterClass(JsUtilClass);
  NativeBridge::UnregisterClass(MediaScannerClass);
  Current().reset();
}

DesktopNativeSdk* DesktopNativeSdk::Installed() { return Current().get(); }

std::string DesktopNativeSdk::Header() const {
  nlohmann::ordered_json header;
  // The ordered JSON type keeps the fields in the order they are assigned here, so the text always
  // starts with uuid and ends with platform.
  header["uuid"] = settings.uuid;
  header["channel"] = settings.channel;
  header["umid"] = settings.umid.empty() ? AndroidConfig::UMID : settings.umid;
  header["device"] = settings.device;
  header["platform"] = settings.platform.empty() ? AndroidConfig::Platform() : settings.platform;
  return header.dump();
}

std::string DesktopNativeSdk::OpenId() const {
  return settings.openId.empty() ? ZBEditorConfig::OpenId : settings.openId;
}

std::string DesktopNativeSdk::LoginData() const {
  // The file lives in the world's data folder, so without a world there is nowhere to look.
  if (!Engine::World::Exists()) return "";
  const std::filesystem::path file = Engine::World::Current().Settings().dataFolder / LoginDataFile;
  // The error code overloads report trouble through ec instead of throwing. A missing file is
  // normal and gives an empty text silently; only a file that exists but cannot be used is logged.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "";
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The limit is 1048576 bytes: a file of exactly that size is still read, one byte more is
  // ignored. The check precedes the read, so an oversized file is never loaded into memory.
  if (ec || size > kMaxLoginDataBytes) {
    Engine::Log::Warning("DesktopNativeSdk: " + std::string(LoginDataFile) + " ignored: unreadable or too large");
    return "";
  }
  auto bytes = Engine::ReadFileBytes(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

// The channel login of the native side: code 200 with the response's data, or 500.
void DesktopNativeSdk::AnswerLoginRequest() const {
  const auto response = Engine::ParseJson<nlohmann::ordered_json>(LoginData(), false);
  // The order of the tests matters. Looking up code by name throws on anything but an object, and
  // indexing a constant object needs the key to exist. A response with code 200 but a list as data
  // therefore ends as 500, as does one with no code.
  const bool ok = response.is_object() && response.value("code", nlohmann::ordered_json()) == 200 &&
                  response.contains("data") && response["data"].is_object();
  nlohmann::ordered_json answer;
  answer["code"] = ok ? 200 : 500;
  if (ok) answer["logindata"] = response["data"];
  SendToReceiver(answer);
}

void DesktopNativeSdk::CallAndroid(int code) {
  // Every code is recorded, but only the two banner codes change bannerVisible; others leave it as
  // it was.
  actionCodes.push_back(code);
  if (code == ActionBannerShow) bannerVisible = true;
  if (code == ActionBannerHide) bannerVisible = false;
}

void DesktopNativeSdk::CallPay(int code) {
  payCodes.push_back(code);
  if (code != ActionAdReward) return;
  // The one-time answer takes precedence and is cleared even when it is NoAnswer. With Decline set
  // once over a Grant setting, this call sends flag 0 and the next one sends flag 1.
  const DesktopRewardAnswer reply = nextRewardAnswer.value_or(settings.rewardAnswer);
  nextRewardAnswer.reset();
  // Nothing is sent, which leaves the game waiting as if the native side had stayed silent; the
  // code is still in payCodes.
  if (reply == DesktopRewardAnswer::NoAnswer) return;
  nlohmann::ordered_json answer;
  answer["code"] = ActionAdReward;
  answer["flag"] = reply == DesktopRewardAnswer::Grant ? 1 : 0;
  SendToReceiver(answer, settings.rewardDelaySeconds);
}

void DesktopNativeSdk::RegisterClasses() {
  using S = NativeType;
  // Each method is declared with its argument types and its result type, and the handler reads
  // arguments by position. A changed signature needs the matching change in the a[...] accesses.
  NativeClass jni(JniUtilClass);
  jni.StaticMethod("getChannel", {{}, S::String}, [this](const NativeArgs&) { return NativeValue(settings.channel); })
      .StaticMethod("getLoginData", {{}, S::String}, [this](const NativeArgs&) { return NativeValue(LoginData()); })
      .StaticMethod("getStringValue", {{S::String}, S::Bool}, [this](const NativeArgs& a) {
        // Only loginData is known. Its result travels as a message, and the returned true just
        // says that the request was taken, even when the message carries code 500.
        if (a[0].AsString() != "loginData") return NativeValue(false);
        AnswerLoginRequest();
        return NativeValue(true);
      });
  NativeBridge::RegisterClass(std::move(jni));

  NativeClass js(JsUtilClass);
  js.StaticMethod("getValue2", {{S::String}, S::String},
                  [this](const NativeArgs& a) { return NativeValue(a[0].AsString() == "openid" ? OpenId() : ""); })
      .StaticMethod("getHeader", {{}, S::String}, [this](const NativeArgs&) { return NativeValue(Header()); })
      .StaticMethod("callAndroid", {{S::Int}, S::None},
                    [this](const NativeArgs& a) {
                      CallAndroid(a[0].AsInt());
                      return NativeValue();
                    })
      .StaticMethod("showResultAd", {{S::Bool, S::Float}, S::None},
                    [this](const NativeArgs& a) {
                      // The two arguments fill show and top of the record; the kind alone tells
                      // this call from showPauseAd, as both share one list in call order.
                      interstitials.push_back({"result", a[0].AsBool(), a[1].AsFloat()});
                      return NativeValue();
                    })
      .StaticMethod("showPauseAd", {{S::Bool, S::Float}, S::None},
                    [this](const NativeArgs& a) {
                      interstitials.push_back({"pause", a[0].AsBool(), a[1].AsFloat()});
                      return NativeValue();
                    })
      .StaticMethod("callPay", {{S::Int}, S::None},
                    [this](const NativeArgs& a) {
                      CallPay(a[0].AsInt());
                      return NativeValue();
                    })
      .StaticMethod("showSpotsAd", {{S::String}, S::None},
                    [this](const NativeArgs& a) {
                      spotsAds.push_back(a[0].AsString());
                      return NativeValue();
                    })
      .StaticMethod("closeSpotsAd", {{}, S::None},
                    [this](const NativeArgs&) {
                      ++spotsAdsClosed;
                      return NativeValue();
                    })
      .StaticMethod("Vibrate", {{S::Int}, S::None}, [this](const NativeArgs& a) {
        vibrations.push_back(a[0].AsInt());
        return NativeValue();
      });
  NativeBridge::RegisterClass(std::move(js));

  NativeClass scanner(MediaScannerClass);
  // Only the path is noted; no scan takes place on the desktop.
  scanner.StaticMethod("scanFile", {{S::String}, S::None}, [this](const NativeArgs& a) {
    scannedFiles.push_back(a[0].AsString());
    return NativeValue();
  });
  NativeBridge::RegisterClass(std::move(scanner));
}

}  // namespace ZembraSDK
