#pragma once
// Only for the analytics .cpp files: what their requests share.
#include <string>
#include <string_view>

#include "sdk/core/server_time.h"
#include "sdk/services/data_analytics.h"

namespace ZembraSDK {
class ZBSDKBase;
}

namespace ZembraSDK::AnalyticsRequest {

// The platform, or null after logging "DataAnalytics.<operation>.fail platform = null".
ZBSDKBase* Platform(std::string_view operation);

enum class Reply { Accepted, Refused, Unreadable };

// An event reply: accepted (code 200), refused (another code) or unreadable
// (not a JSON object; `error` says why).
Reply Read(const std::string& reply, std::string& error);
// Reads a reply and logs "DataAnalytics.<operation>.suc" when accepted or
// "DataAnalytics.<operation>.error " + why when unreadable; a refusal is not logged.
Reply ReadAndLog(const std::string& reply, std::string_view operation);

// Replaces the value of header `name`, or adds it last.
void SetHeader(DataAnalytics::HttpHeader& header, std::string_view name, std::string value);
// {"key": value} as compact JSON text: how a progress or a pattern rides in the "device" header.
std::string DeviceText(std::string_view key, int value);
std::string DeviceText(std::string_view key, const std::string& value);

// The device clock as a local date-time.
ServerTime::LocalTime LocalNow();
// Compact UTF-8 JSON, keys in their order; text that is not UTF-8 is mended rather than refused.
std::string JsonText(const Engine::DataValue& value);

}  // namespace ZembraSDK::AnalyticsRequest
