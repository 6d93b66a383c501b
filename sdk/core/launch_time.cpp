/*
 * Turns local date-times into text and back. Parse accepts only a complete, valid date and time,
 * and its result has whole seconds.
 */
#include "sdk/core/launch_time.h"

#include <chrono>
#include <cstddef>
#include <cstdio>

#include "framework/utility/date_time.h"

namespace ZembraSDK::LaunchTime {

using ZembraFramework::Utility::DateTime;

ServerTime::LocalTime LocalNow() { return DateTime::TimeStampToTime(DateTime::GetTimeStamp()); }

std::string Format(ServerTime::LocalTime time) { return FormatDateTime(time); }

std::optional<ServerTime::LocalTime> Parse(std::string_view text) {
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // %n stores the number of characters read and is not counted in the result, hence 6. For
  // "2024-05-01 08:30:00" used is 19; one more character at the end makes the size 20 and the text
  // is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  // Trailing text means it was some other form.
  if (static_cast<std::size_t>(used) != copy.size()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month(static_cast<unsigned>(mo)),
                                         std::chrono::day(static_cast<unsigned>(d))};
  // ok() knows month lengths and leap years, so 2023-02-29 is refused. A seconds value of 60 is
  // refused too.
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  const auto time =
      std::chrono::local_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
  return std::chrono::time_point_cast<std::chrono::milliseconds>(time);
}

std::string FormatDate(ServerTime::LocalTime time) {
  // floor rounds down to midnight even before 1970, where a plain cast would round up to the next
  // day.
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace ZembraSDK::LaunchTime
