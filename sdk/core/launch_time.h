#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/server_time.h"

namespace ZembraSDK::LaunchTime {

// The device clock as a local date-time (not the server-corrected SDK clock).
ServerTime::LocalTime LocalNow();
// How launch times are stored: "yyyy-MM-dd HH:mm:ss".
std::string Format(ServerTime::LocalTime time);
// A stored launch time; none for anything that does not read as one.
std::optional<ServerTime::LocalTime> Parse(std::string_view text);
// "yyyy-MM-dd".
std::string FormatDate(ServerTime::LocalTime time);

}  // namespace ZembraSDK::LaunchTime
