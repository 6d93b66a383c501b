/*
 * Helpers shared by analytics requests: they fetch the platform, build header and JSON text, and
 * sort a reply into one of three outcomes. Both DeviceText forms go through JsonText, and
 * ReadAndLog wraps Read with the log lines. The functions keep no state of their own, so a caller
 * must itself test Platform's result for null.
 */
#include "sdk/services/analytics_request.h"

#include <nlohmann/json.hpp>

#include "engine/scene/data_value_json.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/services/up_loading_back_result_info.h"

namespace ZembraSDK::AnalyticsRequest {

using ZembraFramework::Utility::DateTime;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

ZBSDKBase* Platform(std::string_view operation) {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform) Debug::LogSDK("DataAnalytics." + std::string(operation) + ".fail platform = null");
  return platform;
}

Reply Read(const std::string& reply, std::string& error) {
  const auto parsed = DataStruct::RecordFromText<UpLoadingBackResultInfo>(reply);
  switch (parsed.status) {
    case DataStruct::ParseStatus::Parsed:
      // A refusal leaves error untouched, so only Unreadable comes with a reason.
      return parsed.value.code == 200 ? Reply::Accepted : Reply::Refused;
    case DataStruct::ParseStatus::Empty:
      error = "empty reply";
      return Reply::Unreadable;
    case DataStruct::ParseStatus::Failed:
      break;
  }
  error = parsed.error;
  return Reply::Unreadable;
}

Reply ReadAndLog(const std::string& reply, std::string_view operation) {
  std::string error;
  const Reply outcome = Read(reply, error);
  if (outcome == Reply::Accepted) Debug::LogSDK("DataAnalytics." + std::string(operation) + ".suc");
  if (outcome == Reply::Unreadable)
    Debug::LogSDK("DataAnalytics." + std::string(operation) + ".error " + LogExcerpt(error));
  return outcome;
}

void SetHeader(DataAnalytics::HttpHeader& header, std::string_view name, std::string value) {
  // Names are compared exactly, case included, and only the first match is replaced; a replaced
  // header keeps its place in the list.
  for (auto& [key, current] : header)
    if (key == name) {
      current = std::move(value);
      return;
    }
  header.emplace_back(std::string(name), std::move(value));
}

// The overload decides the JSON type: key "level" with the number 3 gives {"level":3}, with the
// text "3" it gives {"level":"3"}.
std::string DeviceText(std::string_view key, int value) {
  return JsonText(Engine::DataValue{{std::string(key), value}});
}

std::string DeviceText(std::string_view key, const std::string& value) {
  return JsonText(Engine::DataValue{{std::string(key), value}});
}

ServerTime::LocalTime LocalNow() { return DateTime::TimeStampToTime(DateTime::GetTimeStamp()); }

std::string JsonText(const Engine::DataValue& value) {
  // The default error handler would throw on invalid UTF-8; replace writes U+FFFD in its place.
  return Engine::DataToOrderedJson(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ZembraSDK::AnalyticsRequest
