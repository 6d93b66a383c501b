#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_value.h"
#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"
#include "sdk/services/analytics_enums.h"
#include "sdk/services/consume_output.h"
#include "sdk/services/custom_data.h"

namespace ZembraSDK {

class ZBSDKBase;

// Gameplay and monetisation events for the publisher's backend: level records,
// resource records, custom, share, invitee and ad events, and a queue of
// generic events uploaded as a JSON array. Every call is fire-and-forget: the
// outcome only reaches the SDK log. Each request carries the platform's header
// set and is attempted once.
//
// The generic queue leaves at once (it is sent whenever it holds _sendCount
// events), and again on Flash, when the app pauses and when it quits. One batch
// is in flight at a time, so the backend gets the events in call order; what
// queues meanwhile leaves when the backend has taken that batch. A batch
// the backend did not take goes back to the front of the queue for the next
// send; the queue, with every batch still in flight, is kept in the store under
// "DataAnalytics_cache", so neither a failed upload nor a killed process loses
// an event.
//
// Without a platform (before start-up) nothing is sent. Main thread only.
class DataAnalytics {
 public:
  // A generic event: named values in the order added, nested lists and records
  // included, e.g. Dictionary{{"step", 3}, {"name", "x"}}. Must be a record (or
  // null, read as empty); it travels as a JSON object with its keys in that order.
  using Dictionary = Engine::DataValue;
  using HttpHeader = std::vector<std::pair<std::string, std::string>>;

  // Backend paths relative to the base URL.
  static constexpr const char* BatchPath = "app/events/batchOutputConsumeRecord";
  static constexpr const char* LevelRecordPath = "mini/events/levelRecord";
  static constexpr const char* ConsumeOutputPath = "app/events/consumeOutputEvents";
  static constexpr const char* CustomEventPath = "app/events/customEventsPro";
  static constexpr const char* SharePath = "mini/events/shareEvents";
  static constexpr const char* InviteePath = "mini/events/saveInviteeData";
  static constexpr const char* AdRecordPath = "mini/events/adRecord";
  static constexpr const char* CacheKey = "DataAnalytics_cache";
  // The queue keeps at most this many events while the backend refuses them; the oldest go first.
  static inline int MaxQueue = 1000;
  // A progress of exactly this value reports no progress.
  static constexpr float NoProgress = -1;

  static DataAnalytics& Instance();
  DataAnalytics(const DataAnalytics&) = delete;
  DataAnalytics& operator=(const DataAnalytics&) = delete;
  ~DataAnalytics();

  // Queues a generic event. Adds "eventName" (unless dic has one), "DataTime",
  // "gameversion", "type", "mode", "originNum" and "num" to the caller's
  // dictionary. A dictionary that already holds one of the added keys (other
  // than "eventName") is refused with an error line, and nothing is queued.
  void SendEvent(const std::string& eventName, Dictionary& dic);
  // Uploads the queue now.
  void Flash();

  // Level records; off while the platform's LevelTrack is false.
  void GameStart(int level, const std::string& mode = "normal");
  void GameWin(int level, const std::string& mode = "normal");
  void GameFail(int level, const std::string& mode = "normal", float progress = NoProgress);
  // At most three per level start (types 3, 4 and 5).
  void GameRevive(int level, const std::string& mode = "normal", float progress = NoProgress);
  // action: 0 started, 1 won, 2 failed, 3..5 revives. progress: the fraction of the level done.
  void SetLevelTrack(int level, const std::string& mode, int action, float progress);

  // Resource and custom records; off unless the online configuration's zembra_reportFlag is 1.
  // Sets consumeOutput.eventType to eventType.
  void ConsumeOutputEvent(ConsumeOutput& consumeOutput, ConsumeOutputEventType eventType);
  // An empty type or action is left out.
  void CustomEvent(const std::string& eventCode, const std::string& eventName, const std::string& type,
                   const std::string& action = "", const std::string& pattern = "");
  void CustomEvent(const CustomData& customData);

  // The record travels in the headers.
  void ShareEvent(const std::string& location, const std::string& type, ShareAction action,
                  const std::string& combineShareId = "");
  // Sent with exactly the caller's headers.
  void SaveInviteeData(const HttpHeader& header);
  void SendAdEvent(AdEventAction action, AdEventType type, const std::string& advertId);

  // ---- state

  // Generic events waiting for an upload, in call order.
  std::vector<Dictionary> _dataDicList;
  // Queue length that sends the queue.
  int _sendCount = 1;
  // Revives reported since the last level start.
  int _reviveTimes = 0;
  // Unix milliseconds of the last reported level start; 0 when no level runs.
  std::int64_t _gameStartTime = 0;

 private:
  // Events handed to an upload whose reply has not come yet.
  struct Batch {
    int id = 0;
    std::vector<Dictionary> events;
  };

  friend class Engine::ServiceLocator;
  DataAnalytics();

  // data_analytics_queue.cpp
  void Send();
  void OnBatchReply(int id, const std::string& reply);
  void OnBatchFailed(int id);
  void PutBack(int id);
  void TrimQueue();
  void StoreQueue() const;
  void RestoreQueue();

  // data_analytics_records.cpp
  void SendCustomEvent(Dictionary form, const std::string& pattern);

  std::vector<Batch> _sending;
  std::vector<Engine::Subscription> hooks;
  int _nextBatchId = 1;
  // Beside each queued event: the batch it came back from (0 for events kept by
  // an earlier run, NewEvent for events not sent yet), so that batches coming
  // back out of order still queue in call order.
  static constexpr int NewEvent = 0x7fffffff;
  std::vector<int> _origins;
};

}  // namespace ZembraSDK
