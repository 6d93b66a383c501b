/*
 * Converts timestamps to local calendar time and splits countdowns into units for CompositeFormat.
 * Both TimeStampToTime variants go through ToLocal, which takes the zone rules from the C library
 * and carries the milliseconds separately, because time_t is used here for whole seconds.
 */
#include "framework/utility/date_time.h"

#include <ctime>
#include <stdexcept>

#include "engine/device/device.h"
#include "framework/utility/composite_format.h"

namespace ZembraFramework::Utility {
namespace {

using std::chrono::milliseconds;

// 100,000,000 days either side of the epoch: every local offset stays far from overflow.
constexpr std::int64_t maxTimeStampMs = 8'640'000'000'000'000;

std::chrono::local_time<milliseconds> ToLocal(milliseconds sinceEpoch) {
  if (sinceEpoch.count() > maxTimeStampMs || sinceEpoch.count() < -maxTimeStampMs) {
    throw std::out_of_range("timestamp " + std::to_string(sinceEpoch.count()) + " ms is out of range");
  }
  // Floor rather than truncation keeps the remainder between 0 and 999 ms before the epoch too: -1
  // ms splits into -1 s and 999 ms.
  const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm fields{};
  // The C library applies the process's time-zone rules (TZ or the system zone).
  if (localtime_r(&seconds, &fields) == nullptr) {
    throw std::out_of_range("timestamp " + std::to_string(sinceEpoch.count()) + " ms has no local time");
  }
  // tm counts years from 1900 and months from 0, hence the two offsets.
  const std::chrono::year_month_day day{std::chrono::year{fields.tm_year + 1900},
                                        std::chrono::month{static_cast<unsigned>(fields.tm_mon + 1)},
                                        std::chrono::day{static_cast<unsigned>(fields.tm_mday)}};
  return std::chrono::local_days{day} + std::chrono::hours{fields.tm_hour} + std::chrono::minutes{fields.tm_min} +
         std::chrono::seconds{fields.tm_sec} + (sinceEpoch - wholeSeconds);
}

}  // namespace

std::int64_t DateTime::GetTimeStamp() { return GetTimeStamp(Engine::Device::Now()); }

std::int64_t DateTime::GetTimeStampSecond() { return GetTimeStampSecond(Engine::Device::Now()); }

std::chrono::local_time<milliseconds> DateTime::TimeStampToTime(std::int64_t timeStamp) {
  return ToLocal(milliseconds{timeStamp});
}

std::chrono::local_seconds DateTime::TimeStampToTimeSecond(std::int64_t timeStamp) {
  // Checked in seconds, because converting a huge value to milliseconds for ToLocal could overflow
  // before the check there.
  if (timeStamp > maxTimeStampMs / 1000 || timeStamp < -maxTimeStampMs / 1000) {
    throw std::out_of_range("timestamp " + std::to_string(timeStamp) + " s is out of range");
  }
  return std::chrono::floor<std::chrono::seconds>(ToLocal(std::chrono::seconds{timeStamp}));
}

// Minutes are not wrapped at 60: 3725 seconds give 62 and 5, and 125 with "{0:00}:{1:00}" reads
// "02:05".
std::string DateTime::FormatLeftTimeToMinutes(int left, std::string_view format) {
  return CompositeFormat(format, {left / 60, left % 60});
}

// 3725 seconds give 3725 / 3600 = 1 hour, 125 / 60 = 2 minutes and 125 % 60 = 5 seconds. Hours are
// not wrapped into days.
std::string DateTime::FormatLeftTimeToHoure(int left, std::string_view format) {
  return CompositeFormat(format, {left / 3600, left % 3600 / 60, left % 3600 % 60});
}

}  // namespace ZembraFramework::Utility
