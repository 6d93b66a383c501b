// Uploading the generic event queue, the put-back of refused batches and the stored copy.
#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/data_value_json.h"
#include "engine/scene/json_text.h"
#include "engine/storage/preferences.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/analytics_request.h"
#include "sdk/services/data_analytics.h"

namespace ZembraSDK {

void DataAnalytics::Send() {
  if (_dataDicList.empty()) return;
  // One batch at a time: a later batch must not reach the backend before an
  // earlier one that may still fail and come back. What queues meanwhile leaves
  // with the reply.
  if (!_sending.empty()) return;
  ZBSDKBase* platform = CurrentPlatform();
  // Without a platform there are no headers to send with; the queue waits for the next send.
  if (!platform) return;
  const int id = _nextBatchId++;
  _sending.push_back({id, std::move(_dataDicList)});
  _dataDicList.clear();
  _origins.clear();
  StoreQueue();

  HttpHeader header = platform->GetHttpHeader();
  header.emplace_back("miniPlatform", platform->GetPlatform());
  ZembraFramework::GI::Http().Post3(
      BatchPath, AnalyticsRequest::JsonText(Engine::DataValue(_sending.back().events)),
      [this, id](const std::string& reply) { OnBatchReply(id, reply); },
      [this, id](const std::string&) { OnBatchFailed(id); }, header, 1);
}

void DataAnalytics::OnBatchReply(int id, const std::string& reply) {
  if (AnalyticsRequest::ReadAndLog(reply, "UpLoading") != AnalyticsRequest::Reply::Accepted) {
    PutBack(id);
    return;
  }
  std::erase_if(_sending, [id](const Batch& b) { return b.id == id; });
  StoreQueue();
  Send();
}

void DataAnalytics::OnBatchFailed(int id) { PutBack(id); }

void DataAnalytics::PutBack(int id) {
  auto batch = std::find_if(_sending.begin(), _sending.end(), [id](const Batch& b) { return b.id == id; });
  if (batch == _sending.end()) return;
  // After what came back from older batches, before what came back from newer
  // ones and before what was queued since: the backend still sees call order.
  const auto at =
      std::find_if(_origins.begin(), _origins.end(), [id](int origin) { return origin > id; }) - _origins.begin();
  _origins.insert(_origins.begin() + at, batch->events.size(), id);
  _dataDicList.insert(_dataDicList.begin() + at, std::make_move_iterator(batch->events.begin()),
                      std::make_move_iterator(batch->events.end()));
  _sending.erase(batch);
  TrimQueue();
  StoreQueue();
}

void DataAnalytics::TrimQueue() {
  const auto limit = static_cast<std::size_t>(std::max(MaxQueue, 1));
  if (_dataDicList.size() <= limit) return;
  const std::size_t dropped = _dataDicList.size() - limit;
  _dataDicList.erase(_dataDicList.begin(), _dataDicList.begin() + static_cast<std::ptrdiff_t>(dropped));
  _origins.erase(_origins.begin(), _origins.begin() + static_cast<std::ptrdiff_t>(dropped));
  Engine::Log::Warning("DataAnalytics: the backend keeps refusing events; dropped the oldest " +
                       std::to_string(dropped));
}

void DataAnalytics::StoreQueue() const {
  if (_dataDicList.empty() && _sending.empty()) {
    Engine::Preferences::DeleteKey(CacheKey);
    return;
  }
  // Batches in flight first: they are older than anything still queued.
  Engine::DataValue::List stored;
  for (const auto& batch : _sending) stored.insert(stored.end(), batch.events.begin(), batch.events.end());
  stored.insert(stored.end(), _dataDicList.begin(), _dataDicList.end());
  Engine::Preferences::SetString(CacheKey, AnalyticsRequest::JsonText(stored));
}

void DataAnalytics::RestoreQueue() {
  const std::string text = Engine::Preferences::GetString(CacheKey, "");
  if (text.empty()) return;
  const nlohmann::ordered_json stored = Engine::ParseJson<nlohmann::ordered_json>(text, false);
  if (!stored.is_array()) {
    Engine::Log::Error(std::string("DataAnalytics: the stored queue ") + CacheKey + " is unreadable; dropped");
    return;
  }
  for (const auto& event : stored)
    if (event.is_object()) {
      _dataDicList.push_back(Engine::DataFromJson(event));
      _origins.push_back(0);
    }
}

}  // namespace ZembraSDK
