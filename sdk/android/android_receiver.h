#pragma once
#include <string>

#include "engine/bridge/native_message_receiver.h"
#include "engine/core/component.h"

namespace ZembraSDK {

struct ReceiverData;

// Takes the native SDK's asynchronous answers on the object "androidReceiverObj"
// (method "ReceiverResult", one JSON text) and routes them: rewarded-video
// results to the platform implementation, login-data results to the pending
// AndroidUtil request. A message it cannot read is logged and dropped.
class AndroidReceiver : public Engine::Component, public Engine::NativeMessageReceiver {
 public:
  static constexpr const char* ObjectName = "androidReceiverObj";
  static constexpr const char* MessageMethod = "ReceiverResult";

  AndroidReceiver();

  // Keeps the object across scene loads.
  void OnCreate() override;

  void ReceiverResult(const std::string& json);

 private:
  static void OnRewardResult(const ReceiverData& data);
  static void OnLoginSuc(const ReceiverData& data);
  static void OnLoginFail(const std::string& text);
};

}  // namespace ZembraSDK
