#pragma once
#include <string>

#include "engine/bridge/native_message_receiver.h"
#include "engine/core/component.h"

namespace ZembraSDK {

// Takes the iOS side's answers on the object "iOSReceiverObj" by method name:
// rewarded-video results, album results and the end of the native start-up
// with the online data. Kept across scene loads.
class iOSReceiver : public Engine::Component, public Engine::NativeMessageReceiver {
 public:
  static constexpr const char* ObjectName = "iOSReceiverObj";

  iOSReceiver();

  void OnCreate() override;

  // "1" means the video was watched to the end.
  void CallRewardComplete(const std::string& text);
  // "1" means saved; anything else is the failure text.
  void SaveImageToAlbumResult(const std::string& text);
  // The iOS SDK is ready: its online data text is read and delivered.
  void SDKInitComplete(const std::string& text);
};

}  // namespace ZembraSDK
