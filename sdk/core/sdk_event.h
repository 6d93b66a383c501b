#pragma once
#include <string>

#include "engine/core/event.h"

namespace ZembraSDK {

namespace DataStruct {
struct LoginData;
}

// The SDK's static hooks. Each starts with no subscribers; raising one that has
// none does nothing.
class SDKEvent {
 public:
  SDKEvent() = delete;

  // The start-up chain reached its end step.
  static inline Engine::Event<void()> InitComplete;
  // An interstitial closed (platforms that report closing).
  static inline Engine::Event<void()> IntersClose;
  // A rewarded video ended, or the reward was granted without one: whether it was earned.
  static inline Engine::Event<void(bool)> RewardClose;
  // The online configuration arrived and was accepted.
  static inline Engine::Event<void(const DataStruct::LoginData&)> GetOnlineDataSuc;
  // The online configuration failed and the game may not start without it.
  static inline Engine::Event<void(const std::string&)> GetOnlineDataFail;
  // Mini-game host notifications; nothing raises them on Android.
  static inline Engine::Event<void()> WeChatHide;
  static inline Engine::Event<void()> WeChatShow;
  static inline Engine::Event<void()> WeChatOnMemoryWarning;
  static inline Engine::Event<void()> WeChatShareCallBack;
  static inline Engine::Event<void(bool)> TTBackSideBorder;
};

}  // namespace ZembraSDK
