#pragma once
#include <chrono>
#include <string>

#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"

namespace ZembraSDK {

// The SDK clock: the backend's time, advanced by the frames' real (unscaled)
// durations, so that it keeps running while the game is paused at time scale 0.
// It asks the backend again every 300 seconds of frame time and follows the
// device clock whenever an answer is missing or unusable.
//
// One instance, created on first use; its creation asks for the server time,
// so the framework must have started. Main thread only.
class ServerTime {
 public:
  using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

  static constexpr const char* TimePath = "tool/time";
  static constexpr double ResyncSeconds = 300;

  static ServerTime& Instance();
  ServerTime(const ServerTime&) = delete;
  ServerTime& operator=(const ServerTime&) = delete;

  // Only creates the instance early.
  void Init();
  // The device clock while SDKConfig::UseServerTime is off; otherwise the last
  // synchronised time plus the whole seconds of frame time since.
  LocalTime Now() const;
  void RequestTime();

  // The clock reading at the last synchronisation (or fall-back).
  LocalTime _nowTime;
  // Frame seconds since the last request was sent.
  double _getTimeTime = 0;
  // Frame seconds since _nowTime was taken.
  double _fixtime = 0;

 private:
  friend class Engine::ServiceLocator;
  ServerTime();
  void Step();
  void OnTimeReply(const std::string& reply);
  void FollowDeviceClock();

  Engine::Subscription frameHook;
};

// "yyyy-MM-dd HH:mm:ss".
std::string FormatDateTime(ServerTime::LocalTime time);

}  // namespace ZembraSDK
