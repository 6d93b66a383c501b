// Resource records, custom events, share, invitee and ad events: one request each, never repeated.
#include <chrono>
#include <string>

#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/analytics_request.h"
#include "sdk/services/data_analytics.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::HttpManager;
using ZembraFramework::Utility::DateTime;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// Resource and custom records are on only when the online configuration asks for them.
bool CanConsumeOutputEvent(ZBSDKBase& platform) {
  // The check fails closed: a missing configuration counts as a refusal just like a
  // zembra_reportFlag other than 1. Both cases give the same log line.
  const auto config = platform.GetGameConfig();
  if (config && config->zembra_reportFlag == 1) return true;
  Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.Can = false");
  return false;
}

// Builds one object per content line, in the order given, and turns the array into text, because a
// form field can hold only a string. An empty list gives an empty array, not a missing field.
std::string ContentText(const std::vector<ConsumeOutputContent>& content) {
  Engine::DataValue::List array;
  array.reserve(content.size());
  for (const auto& line : content)
    array.push_back({{"goods", line.goods}, {"num", line.num}, {"balance", line.balance}});
  return AnalyticsRequest::JsonText(array);
}

// The standard header set; a pattern rides in "device".
DataAnalytics::HttpHeader HeaderWithPattern(ZBSDKBase& platform, const std::string& pattern) {
  // The header is a local value, so the pattern goes out with this one request only. An empty
  // pattern leaves the platform's own headers as they came.
  DataAnalytics::HttpHeader header = platform.GetHttpHeader();
  if (!pattern.empty()) AnalyticsRequest::SetHeader(header, "device", AnalyticsRequest::DeviceText("pattern", pattern));
  return header;
}

// Keeps "not given" apart from "given but empty": a missing optional becomes JSON null, while an
// optional holding an empty string stays an empty string.
Engine::DataValue TextOrNull(const std::optional<std::string>& text) {
  return text ? Engine::DataValue(*text) : Engine::DataValue(nullptr);
}

}  // namespace

// Sends one resource record as a form, after a row of checks that each log their reason and
// return. The caller gets no result, so a refused record shows up only in the log. The record is
// taken by non-const reference because the event type is written back into it.
void DataAnalytics::ConsumeOutputEvent(ConsumeOutput& consumeOutput, ConsumeOutputEventType eventType) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("ConsumeOutputEvent");
  if (!platform) return;
  if (!CanConsumeOutputEvent(*platform)) return;
  // Only an absent content is refused here. A list that is present but has no lines passes and is
  // sent as an empty array.
  if (!consumeOutput.content) {
    Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.content = null");
    return;
  }
  if (consumeOutput.action.empty() || consumeOutput.source.empty()) {
    Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.action = null or source = null");
    return;
  }
  if (eventType == ConsumeOutputEventType::None) {
    Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.eventType = None");
    return;
  }
  // Written only after all the checks, so a refused call leaves the caller's record untouched. The
  // argument replaces whatever type the record held before, and the form below reads it from the
  // record.
  consumeOutput.eventType = eventType;

  const StoragerManager& storage = StoragerManager::Instance();
  // Each value is text, since the form is a map of strings. The two login counters come from
  // storage and fall back to 0 when nothing is stored, so a first session still sends both fields.
  const HttpManager::StringMap form = {
      {"gameVersion", std::to_string(platform->GetGameVersion())},
      {"startDayNumber", std::to_string(storage.GetInt(storage.zb_login_days, 0))},
      {"startNumber", std::to_string(storage.GetInt(storage.zb_login_times, 0))},
      {"action", consumeOutput.action},
      {"content", ContentText(*consumeOutput.content)},
      {"eventCode", consumeOutput.eventCode},
      {"eventType", Name(consumeOutput.eventType)},
      {"level", std::to_string(consumeOutput.level)},
      {"rank", std::to_string(consumeOutput.rank)},
      {"source", consumeOutput.source},
      {"status", std::to_string(consumeOutput.status)},
      {"timeConsume", std::to_string(consumeOutput.timeConsume)},
  };
  // A failed request is only logged. The record is not queued for later, unlike the batches of
  // HarborBI.
  ZembraFramework::GI::Http().Post1(
      ConsumeOutputPath, form,
      [](const std::string& reply) { AnalyticsRequest::ReadAndLog(reply, "ConsumeOutputEvent"); },
      [](const std::string& error) { Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.error " + LogExcerpt(error)); },
      HeaderWithPattern(*platform, consumeOutput.pattern), 1);
}

// Takes plain strings, so an empty type or action is taken as not given and its key is left out.
// The code and the name go in even when empty. With type "ui" and an empty action the form holds
// eventCode, eventName and type.
void DataAnalytics::CustomEvent(const std::string& eventCode, const std::string& eventName, const std::string& type,
                                const std::string& action, const std::string& pattern) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("CustomEvent");
  if (!platform) return;
  if (!CanConsumeOutputEvent(*platform)) return;
  Dictionary form = {{"eventCode", eventCode}, {"eventName", eventName}};
  if (!type.empty()) form.Set("type", type);
  if (!action.empty()) form.Set("action", action);
  SendCustomEvent(std::move(form), pattern);
}

// Unlike the overload with plain strings, this one always sends all four keys, with null for a
// field that was not set, so the two overloads give different bodies for the same missing value.
void DataAnalytics::CustomEvent(const CustomData& customData) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("CustomEvent");
  if (!platform) return;
  if (!CanConsumeOutputEvent(*platform)) return;
  Dictionary form = {{"action", TextOrNull(customData.action)},
                     {"eventCode", TextOrNull(customData.eventCode)},
                     {"eventName", TextOrNull(customData.eventName)},
                     {"type", TextOrNull(customData.type)}};
  SendCustomEvent(std::move(form), customData.pattern);
}

void DataAnalytics::SendCustomEvent(Dictionary form, const std::string& pattern) {
  // Looked up again because this method receives only the form and the pattern; it needs the
  // platform for the version and the headers. It does not test the online switch: both CustomEvent
  // overloads do that before calling.
  ZBSDKBase* platform = AnalyticsRequest::Platform("SendCustomEvent");
  if (!platform) return;
  // A version the form already carries is kept; the platform's own is only the fallback.
  if (!form.Find("gameVersion")) form.Set("gameVersion", std::to_string(platform->GetGameVersion()));
  // The form goes out as one JSON text, not as form fields, so nulls survive. The empty braces
  // stand in the place of the failure handler, so a failed request leaves no log line from here.
  ZembraFramework::GI::Http().Post3(
      CustomEventPath, AnalyticsRequest::JsonText(form),
      [](const std::string& reply) { AnalyticsRequest::ReadAndLog(reply, "SendCustomEvent"); }, {},
      HeaderWithPattern(*platform, pattern), 1);
}

// The event travels entirely in the headers, after the platform's standard ones, and the request
// has no form. The online switch for resource and custom records is not consulted, so shares are
// reported whatever it says. The combined share id is added only when there is one.
void DataAnalytics::ShareEvent(const std::string& location, const std::string& type, ShareAction action,
                               const std::string& combineShareId) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("ShareEvent");
  if (!platform) return;
  HttpHeader header = platform->GetHttpHeader();
  header.emplace_back("location", location);
  header.emplace_back("action", Name(action));
  header.emplace_back("type", type);
  if (!combineShareId.empty()) header.emplace_back("combineShareId", combineShareId);
  ZembraFramework::GI::Http().Post1(
      SharePath, std::nullopt, [](const std::string&) { Debug::LogSDK("DataAnalytics.ShareEvent.suc"); },
      [](const std::string& error) { Debug::LogSDK("DataAnalytics.ShareEvent.error :" + LogExcerpt(error)); }, header,
      1);
}

// The caller supplies the complete header set and nothing is added to it. No platform is looked
// up, so this also works before one exists.
void DataAnalytics::SaveInviteeData(const HttpHeader& header) {
  ZembraFramework::GI::Http().Post1(
      InviteePath, std::nullopt, [](const std::string&) { Debug::LogSDK("DataAnalytics.SaveInviteeData.suc"); },
      [](const std::string& error) { Debug::LogSDK("DataAnalytics.SendInviteeData.error:" + LogExcerpt(error)); },
      header, 1);
}

void DataAnalytics::SendAdEvent(AdEventAction action, AdEventType type, const std::string& advertId) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("SendAdEvent");
  if (!platform) return;
  HttpManager::StringMap form = {
      {"action", Name(action)}, {"clickLocation", ""}, {"location", ""},
      {"advertId", advertId},   {"type", Name(type)},  {"clientTime", std::to_string(DateTime::GetTimeStamp())},
  };
  // Only the end of playback has a duration: the time since StartShowRewardAdTime, cut to whole
  // milliseconds. A start at 10:00:00.000 and an end at 10:00:30.500 give "30500". The start time
  // has to be set when the ad is shown, before playEnd is reported, or the figure measures
  // something else.
  if (action == AdEventAction::playEnd) {
    const auto cost = AnalyticsRequest::LocalNow() - ZBSDKManager::Instance().StartShowRewardAdTime;
    form.emplace_back("eventCostTime",
                      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(cost).count()));
  }
  ZembraFramework::GI::Http().Post1(
      AdRecordPath, form,
      [](const std::string& reply) { Debug::LogSDK("DataAnalytics.SendAdEvent.suc = " + LogExcerpt(reply)); },
      [](const std::string& error) { Debug::LogSDK("DataAnalytics.SendAdEvent.error = " + LogExcerpt(error)); },
      platform->GetHttpHeader(), 1);
}

}  // namespace ZembraSDK
