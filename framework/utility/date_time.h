#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZembraFramework::Utility {

// Unix timestamps and countdown texts. Results in milliseconds or seconds are the
// exact differences rounded to the nearest integer, halves to even.
class DateTime {
 public:
  DateTime() = delete;

  // 1970-01-01 00:00:00 as a clock reading without time zone.
  static constexpr std::chrono::local_seconds s_startTime{};

  // Milliseconds from s_startTime to the current UTC time (the device's wall clock).
  static std::int64_t GetTimeStamp();
  // Milliseconds from s_startTime to the clock reading of `time`, with no time-zone conversion.
  template <class Duration>
  static std::int64_t GetTimeStamp(std::chrono::local_time<Duration> time) {
    return std::chrono::round<std::chrono::milliseconds>(time - s_startTime).count();
  }
  // A system-clock time reads as its UTC clock reading.
  template <class Duration>
  static std::int64_t GetTimeStamp(std::chrono::sys_time<Duration> time) {
    return std::chrono::round<std::chrono::milliseconds>(time.time_since_epoch()).count();
  }

  static std::int64_t GetTimeStampSecond();
  template <class Duration>
  static std::int64_t GetTimeStampSecond(std::chrono::local_time<Duration> time) {
    return std::chrono::round<std::chrono::seconds>(time - s_startTime).count();
  }
  template <class Duration>
  static std::int64_t GetTimeStampSecond(std::chrono::sys_time<Duration> time) {
    return std::chrono::round<std::chrono::seconds>(time.time_since_epoch()).count();
  }

  // The local date-time of the instant `timeStamp` milliseconds after the Unix epoch.
  // Throws std::out_of_range beyond about 270,000 years either side of the epoch.
  static std::chrono::local_time<std::chrono::milliseconds> TimeStampToTime(std::int64_t timeStamp);
  // The same for a timestamp in seconds.
  static std::chrono::local_seconds TimeStampToTimeSecond(std::int64_t timeStamp);

  // `format` (see CompositeFormat) with {0} = minutes and {1} = seconds of `left` seconds.
  static std::string FormatLeftTimeToMinutes(int left, std::string_view format);
  // `format` with {0} = hours, {1} = minutes and {2} = seconds of `left` seconds.
  static std::string FormatLeftTimeToHoure(int left, std::string_view format);
};

}  // namespace ZembraFramework::Utility
