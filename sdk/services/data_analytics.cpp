#include "sdk/services/data_analytics.h"

#include <array>

#include "framework/core/framework_event.h"
#include "framework/utility/debug.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/analytics_request.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

// The keys SendEvent adds itself; a caller's value for one of them would be overwritten.
constexpr std::array<const char*, 6> kReservedKeys{"DataTime", "gameversion", "type", "mode", "originNum", "num"};

}  // namespace

DataAnalytics& DataAnalytics::Instance() { return Engine::ServiceLocator::Current().Get<DataAnalytics>(); }

DataAnalytics::DataAnalytics() {
  RestoreQueue();
  // Held, so they end with the run that owns this instance.
  hooks.push_back(ZembraFramework::FrameworkEvent::MonoApplicationPause.Connect([this](bool paused) {
    if (paused) Send();
  }));
  hooks.push_back(ZembraFramework::FrameworkEvent::MonoApplicationQuit.Connect([this] { Send(); }));
}

DataAnalytics::~DataAnalytics() = default;

void DataAnalytics::SendEvent(const std::string& eventName, Dictionary& dic) {
  if (dic.IsNull()) dic = Dictionary::Record{};
  if (!dic.IsRecord()) {
    Debug::LogSDK("DataAnalytics.SendEvent.error dic is not an object: " + eventName);
    return;
  }
  // This runs before any key is added, so a refused record stays as it was. Since dic is the
  // caller's own object, a dictionary queued once holds these keys and is refused if passed again.
  for (const char* key : kReservedKeys)
    if (dic.Find(key)) {
      Debug::LogSDK(std::string("DataAnalytics.SendEvent.error the key \"") + key + "\" is reserved: " + eventName);
      return;
    }
  ZBSDKBase* platform = AnalyticsRequest::Platform("SendEvent");
  if (!platform) return;
  if (!dic.Find("eventName")) dic.Set("eventName", eventName);
  dic.Set("DataTime", FormatDateTime(AnalyticsRequest::LocalNow()));
  dic.Set("gameversion", platform->GetGameVersion());
  dic.Set("type", "1");
  dic.Set("mode", "2");
  dic.Set("originNum", "1");
  dic.Set("num", "1");
  _dataDicList.push_back(dic);
  // Must grow in step with _dataDicList, as both are indexed together. NewEvent exceeds the batch
  // ids, so PutBack inserts a returning batch ahead of this event.
  _origins.push_back(NewEvent);
  TrimQueue();
  StoreQueue();
  // The queue can be longer than _sendCount, because Send leaves it alone while a batch is in
  // flight.
  if (static_cast<int>(_dataDicList.size()) >= _sendCount) Send();
}

void DataAnalytics::Flash() { Send(); }

}  // namespace ZembraSDK
