/*
 * Pins down how countdown seconds become text and how times become epoch stamps and back to local
 * time. The countdown tests drive two formatters with a table of formats, then with formats that
 * must throw. The stamp tests go from a clock reading to milliseconds and seconds, first with
 * fixed times and then with the machine's clock or a pinned one. The way back depends on the
 * process-wide time zone, so those tests set a zone before converting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/device/device.h"
#include "framework/utility/composite_format.h"
#include "framework/utility/date_time.h"

namespace ZembraFramework::Utility {
namespace {

using namespace std::chrono;

// POSIX zone rules need no zone database: "UTC-3" is three hours east of UTC.
void UseZone(const char* rule) {
  // The 1 overwrites an existing TZ, and tzset makes the C library take up the new rule. The zone
  // holds for the whole process until the next call.
  setenv("TZ", rule, 1);
  tzset();
}

TEST(UtilityDateTime, CountdownTextsFillTheFormat) {
  struct Case {
    const char* name;
    bool hours;
    int left;
    const char* format;
    const char* expected;
  };
  // The largest unit takes all that is left over and does not wrap: 6000 s is 100 minutes and
  // 360061 s is 100 h 1 min 1 s. For -125, division and remainder both truncate toward zero,
  // giving -2 and -5, so each part carries its own sign.
  const Case cases[] = {
      {"minutes padded", false, 125, "{0:00}:{1:00}", "02:05"},
      {"hours plain", true, 3725, "{0}:{1}:{2}", "1:2:5"},
      {"zero", false, 0, "{0:00}:{1:00}", "00:00"},
      {"wider than the padding", false, 6000, "{0:0}:{1:00}", "100:00"},
      {"hours padded", true, 360061, "{0:00}:{1:00}:{2:00}", "100:01:01"},
      {"arguments reordered and repeated", false, 61, "{1}s {0}m {1}", "1s 1m 1"},
      {"negative truncates toward zero", false, -125, "{0:00}:{1:00}", "-02:-05"},
      {"escaped braces", false, 125, "{{{0}}}", "{2}"},
      {"no placeholders", true, 5, "done", "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.hours ? DateTime::FormatLeftTimeToHoure(c.left, c.format)
                                     : DateTime::FormatLeftTimeToMinutes(c.left, c.format);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(UtilityDateTime, FormatsOtherThanIndexAndZeroPaddingAreRejected) {
  // The minutes formatter supplies arguments 0 and 1 only, which is why the well-formed "{2}" is
  // rejected too.
  const char* formats[] = {"{0:0.0}", "{0,5}", "{0:D2}", "{0:}", "{ 0}", "{}", "{x}",
                           "{-1}",    "{2}",   "{",      "}",    "a}b",  "{0", "{1234567}"};
  for (const char* format : formats) {
    SCOPED_TRACE(format);
    EXPECT_THROW(DateTime::FormatLeftTimeToMinutes(125, format), FormatError);
  }
  // The smallest 64-bit value has no positive counterpart in its type, so formatting cannot simply
  // negate it. Its 19 digits already exceed the three asked for, and no zero is added.
  EXPECT_EQ(CompositeFormat("{0:000}", {INT64_MIN}), "-9223372036854775808");
}

TEST(UtilityDateTime, TimeStampsAreTheClockReadingSinceTheEpochRoundedHalfToEven) {
  const local_days newYear2021{2021y / January / 1};
  struct Case {
    const char* name;
    // Microseconds are finer than either result, so exact half-millisecond ties can be written
    // down.
    local_time<microseconds> time;
    std::int64_t milliseconds;
    std::int64_t seconds;
  };
  // The ties tell the rounding modes apart: 2.5 s gives 2 where half-up would give 3, and 3.5 s
  // gives 4 where truncation would give 3.
  const Case cases[] = {
      {"start", local_time<microseconds>{}, 0, 0},
      {"2021", newYear2021, 1609459200000, 1609459200},
      {"1.5 ms up to even", local_time<microseconds>{1500us}, 2, 0},
      {"2.5 ms down to even", local_time<microseconds>{2500us}, 2, 0},
      {"-0.5 ms to zero", local_time<microseconds>{-500us}, 0, 0},
      {"-1.5 ms to -2", local_time<microseconds>{-1500us}, -2, 0},
      {"2.5 s down to even", local_time<microseconds>{2500ms}, 2500, 2},
      {"3.5 s up to even", local_time<microseconds>{3500ms}, 3500, 4},
      {"1.499 s", local_time<microseconds>{1499ms}, 1499, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateTime::GetTimeStamp(c.time), c.milliseconds);
    EXPECT_EQ(DateTime::GetTimeStampSecond(c.time), c.seconds);
  }
  // A system-clock time is its UTC reading.
  EXPECT_EQ(DateTime::GetTimeStamp(sys_days{2021y / January / 1}), 1609459200000);
}

TEST(UtilityDateTime, TheCurrentTimeStampIsUnixTime) {
  // The stamp is rounded to a whole millisecond and may lie just below or above the true reading,
  // so the bracket is widened with floor and ceil.
  const auto before = floor<milliseconds>(system_clock::now()).time_since_epoch().count();
  const std::int64_t stamp = DateTime::GetTimeStamp();
  const auto after = ceil<milliseconds>(system_clock::now()).time_since_epoch().count();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  const std::int64_t seconds = DateTime::GetTimeStampSecond();
  EXPECT_GE(seconds, before / 1000);
  // The division truncates but the stamp rounds: a reading of 1700 ms divides to 1 and rounds to
  // 2, hence the extra second.
  EXPECT_LE(seconds, after / 1000 + 1);

  // A pinned device clock stands in for the machine's until the facts are reset.
  Engine::Device::Facts().pinnedClock = sys_days{2021y / January / 1} + 1500ms;
  EXPECT_EQ(DateTime::GetTimeStamp(), 1609459201500);
  EXPECT_EQ(DateTime::GetTimeStampSecond(), 1609459202) << "rounded half to even";
  Engine::Device::Reset();
  EXPECT_GE(DateTime::GetTimeStamp(), before);
}

TEST(UtilityDateTime, TimeStampsTurnIntoLocalTime) {
  UseZone("UTC-3");
  EXPECT_EQ(DateTime::TimeStampToTime(0), local_days{1970y / January / 1} + 3h);
  EXPECT_EQ(DateTime::TimeStampToTime(1609459200123), local_days{2021y / January / 1} + 3h + 123ms);
  // One millisecond before the epoch must borrow from the day correctly, giving 02:59:59.999 local
  // time.
  EXPECT_EQ(DateTime::TimeStampToTime(-1), local_days{1970y / January / 1} + 3h - 1ms);
  EXPECT_EQ(DateTime::TimeStampToTimeSecond(1609459200), local_days{2021y / January / 1} + 3h);

  // Daylight saving comes from the zone's rules for that instant.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  // The same zone is one hour ahead in January and two in July, so a fixed offset would fail one
  // of these two checks.
  EXPECT_EQ(DateTime::TimeStampToTimeSecond(1609459200), local_days{2021y / January / 1} + 1h);
  EXPECT_EQ(DateTime::TimeStampToTimeSecond(1625097600), local_days{2021y / July / 1} + 2h);
}

TEST(UtilityDateTime, TimeStampsBeyondAnyCalendarAreRejected) {
  UseZone("UTC0");
  EXPECT_THROW(DateTime::TimeStampToTime(INT64_MAX), std::out_of_range);
  EXPECT_THROW(DateTime::TimeStampToTime(INT64_MIN), std::out_of_range);
  // This count still fits 64 bits after multiplying by 1000, so a check for overflow alone would
  // let it through.
  EXPECT_THROW(DateTime::TimeStampToTimeSecond(INT64_MAX / 1000), std::out_of_range);
  // The last millisecond of the year 9999 is still accepted.
  EXPECT_EQ(DateTime::TimeStampToTime(253402300799999), local_days{9999y / December / 31} + 86399999ms);
}

}  // namespace
}  // namespace ZembraFramework::Utility
