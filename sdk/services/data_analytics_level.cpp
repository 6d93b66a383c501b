// Level records: start, win, fail and revives, timed by the level clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/analytics_request.h"
#include "sdk/services/data_analytics.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::DateTime;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// These codes travel as the record's "type".
constexpr int kStarted = 0;
constexpr int kWon = 1;
constexpr int kFailed = 2;
constexpr int kFirstRevive = 3;
// Revives are numbered from kFirstRevive by the count so far, so three of them use 3, 4 and 5.
constexpr int kMaxRevives = 3;

// Whole seconds from the level start to now; 0 outside 1 s .. 2147483646 s (a clock set back, a stale start).
int ElapsedSeconds(std::int64_t startMs) {
  // The division drops the milliseconds: 1999 ms counts as 1 second, 999 ms as 0.
  const std::int64_t elapsed = (DateTime::GetTimeStamp() - startMs) / 1000;
  return elapsed >= 1 && elapsed <= std::numeric_limits<int>::max() - 1 ? static_cast<int>(elapsed) : 0;
}

// The whole percent not above progress (0.257 -> 25), computed in float as the game hands it over.
int ProgressPercent(float progress) {
  const float percent = std::floor(progress * 100.0f);
  // Casting a float outside the int range is undefined, so both ends are clamped first. The int
  // maximum rounds up to 2147483648 as a float, which is why the upper test includes equality. NaN
  // would slip past both tests; the caller filters it out with isfinite.
  if (percent <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (percent >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(percent);
}

}  // namespace

void DataAnalytics::GameStart(int level, const std::string& mode) {
  // The revive count and the manager's level are set even when SetLevelTrack then sends nothing.
  _reviveTimes = 0;
  ZBSDKManager::Instance().SetLevel(level, mode);
  SetLevelTrack(level, mode, kStarted, NoProgress);
}

void DataAnalytics::GameWin(int level, const std::string& mode) { SetLevelTrack(level, mode, kWon, NoProgress); }

void DataAnalytics::GameFail(int level, const std::string& mode, float progress) {
  SetLevelTrack(level, mode, kFailed, progress);
}

void DataAnalytics::GameRevive(int level, const std::string& mode, float progress) {
  if (_reviveTimes >= kMaxRevives) {
    Debug::LogSDK("DataAnalytics.GameRevive.fail action = " + std::to_string(_reviveTimes + kFirstRevive));
    return;
  }
  // The type is taken before the count rises, so the first revive sends 3. The count rises whether
  // or not a record went out.
  SetLevelTrack(level, mode, _reviveTimes + kFirstRevive, progress);
  ++_reviveTimes;
}

// All level records pass through here. A start sets the clock, a win or fail reads and clears it,
// and a revive leaves it running and reports time 0.
void DataAnalytics::SetLevelTrack(int level, const std::string& mode, int action, float progress) {
  ZBSDKBase* platform = AnalyticsRequest::Platform("SetLevelTrack");
  if (!platform) return;
  // Tested before the clock is touched: a start made while tracking is off does not set it.
  if (!platform->LevelTrack()) {
    Debug::LogSDK("DataAnalytics.SetLevelTrack.fail LevelTrack = false");
    return;
  }
  int time = 0;
  if (action == kWon || action == kFailed) {
    // Zero means no level is running, so an end without a start is dropped instead of being sent
    // with a false time.
    if (_gameStartTime == 0) {
      Debug::LogSDK("game time error");
      return;
    }
    time = ElapsedSeconds(_gameStartTime);
    // Clearing the clock allows one end record per start: after a fail, a win is dropped until
    // another start is reported.
    _gameStartTime = 0;
  }
  // A second start without an end in between simply restarts the timing.
  if (action == kStarted) _gameStartTime = DateTime::GetTimeStamp();

  const ZembraFramework::HttpManager::StringMap form = {
      {"gameVersion", std::to_string(platform->GetGameVersion())},
      {"level", std::to_string(level)},
      {"model", mode},
      {"time", std::to_string(time)},
      {"type", std::to_string(action)},
  };
  // A local header set, so the progress entry stays with this request. A progress of 0.5 is passed
  // on as 50.
  HttpHeader header = platform->GetHttpHeader();
  // A progress that is not a number says nothing; it is left out like the default.
  if (progress != NoProgress && std::isfinite(progress))
    AnalyticsRequest::SetHeader(header, "device", AnalyticsRequest::DeviceText("progress", ProgressPercent(progress)));
  // Unlike the generic queue, a failed level record is not kept: both callbacks only log, and the
  // clock and revive count are not rolled back.
  ZembraFramework::GI::Http().Post1(
      LevelRecordPath, form,
      [](const std::string& reply) { Debug::LogSDK("DataAnalytics.SetLevelTrack.suc = " + LogExcerpt(reply)); },
      [](const std::string& error) { Debug::LogSDK("DataAnalytics.SetLevelTrack.fail error = " + LogExcerpt(error)); },
      header, 1);
}

}  // namespace ZembraSDK
