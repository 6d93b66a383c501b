#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"
#include "engine/device/system_language.h"
#include "sdk/services/bi_event.h"

namespace ZembraSDK {

// The client of the outside BI collector (not the game backend). Events are
// queued in memory, stamped with time and a sequence number, and uploaded in
// signed batches: when the queue reaches _maxDataCount, every _reportInterval
// seconds of game time, on pause, quit and the host's hide event, and at once
// for the install and login events. A batch the collector never took goes back
// to the end of the queue. Queue and counter live only in memory.
//
// Dormant until Init: before it nothing uploads on its own, though SendEvent
// still queues (and uploads at _maxDataCount) and Flash still works.
// Main thread only.
class HarborBI {
 public:
  using Props = BIEvent::Props;

  // Queue length that forces an upload.
  static constexpr int _maxDataCount = 30;
  // Seconds of game time between timed uploads.
  static constexpr int _reportInterval = 60;
  // The stored marker of an installation whose install event was handed to an upload.
  static constexpr const char* InstallKey = "HarborBI";

  static HarborBI& Instance();

  // Hooks into the frame loop and the lifecycle events (once, however often it
  // is called), then tracks the install with level 1 and episode 1.
  void Init();
  // Queues the install event once per installation and uploads at once.
  void TrackInstall(int level, int episode);
  // Queues a login event and uploads at once.
  void TrackLogin(Engine::SystemLanguage language, int level, int episode);
  // Queues one event; level and episode of -1 are left out.
  void SendEvent(const std::string& action, const std::optional<Props>& props = std::nullopt, int level = -1,
                 int episode = -1);
  // Uploads the queue now.
  void Flash();

  // Base URL of the collector; the upload goes to APIURL + "/v1/track/" + APPID.
  std::string APIURL = "https://bi.zembra.invalid";
  // Application id issued by the collector.
  std::string APPID;
  // Signing key issued by the collector: it signs every body and is never sent.
  std::string APPKey;

  // Queued events, oldest first.
  std::vector<BIEvent> _eventList;
  // The next event's sequence number; it wraps at 1000000 as "$seq" does.
  int _seq = 1;
  // Seconds of game time since the last timed upload.
  float _curTime = 0;

 private:
  friend class Engine::ServiceLocator;
  HarborBI() = default;

  void Update();
  void OnPause(bool paused);
  void Send(std::vector<BIEvent> batch);
  void PutBack(std::vector<BIEvent> batch);

  std::vector<Engine::Subscription> _hooks;
};

}  // namespace ZembraSDK
