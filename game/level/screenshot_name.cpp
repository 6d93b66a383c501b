/*
 * Formats a time as a screenshot name and finds a path for it that is not yet taken. The two
 * functions share no state, and neither creates a file.
 */
#include "game/level/screenshot_name.h"

#include <cstdio>
#include <system_error>

std::string ScreenshotFileName(std::chrono::local_time<std::chrono::milliseconds> now) {
  using namespace std::chrono;
  // Flooring to days gives midnight, so the difference is the time of day; 14:05:09.730 becomes
  // 140509 because the milliseconds are cut off.
  const local_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{floor<seconds>(now - day)};
  char text[64];
  std::snprintf(text, sizeof text, "Screenshot_%04d%02u%02u_%02ld%02ld%02ld.png", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::string& fileName,
                                         const std::set<std::filesystem::path>& requested) {
  std::filesystem::path candidate = folder / fileName;
  const std::filesystem::path stem = candidate.stem();
  const std::filesystem::path extension = candidate.extension();
  std::error_code ec;
  // Each try starts from the original stem, so a taken a.png leads to a_2.png and then a_3.png,
  // not a_2_3.png. With an error code, exists returns false on failure instead of throwing, so
  // such a name counts as not on disk.
  for (int n = 2; std::filesystem::exists(candidate, ec) || requested.count(candidate); ++n)
    candidate = folder / (stem.string() + "_" + std::to_string(n) + extension.string());
  return candidate;
}
