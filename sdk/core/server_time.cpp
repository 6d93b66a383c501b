#include "sdk/core/server_time.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "engine/core/time.h"
#include "framework/core/framework_event.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/records/time_stamp_data.h"
#include "sdk/core/sdk_config.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::DateTime;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

ServerTime::LocalTime DeviceLocalTime() { return DateTime::TimeStampToTime(DateTime::GetTimeStamp()); }

}  // namespace

std::string FormatDateTime(ServerTime::LocalTime time) {
  using namespace std::chrono;
  // Floor rounds towards the past, so times before 1970 keep a non-negative time of day: one
  // millisecond before the epoch gives 1969-12-31 23:59:59.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(time - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

ServerTime& ServerTime::Instance() { return Engine::ServiceLocator::Current().Get<ServerTime>(); }

ServerTime::ServerTime() : _nowTime(DeviceLocalTime()) {
  // Held, so it ends with the run that owns this instance.
  frameHook = ZembraFramework::FrameworkEvent::MonoUpdate.Connect([this] { Step(); });
  RequestTime();
}

void ServerTime::Init() { Debug::LogSDK("ServerTime.Init"); }

ServerTime::LocalTime ServerTime::Now() const {
  if (!SDKConfig::UseServerTime) return DeviceLocalTime();
  // The cast drops the fraction: with 12.9 gathered seconds the base moves on by 12.
  return _nowTime + std::chrono::seconds(static_cast<std::int64_t>(_fixtime));
}

void ServerTime::RequestTime() {
  ZembraFramework::GI::Http().Get1(
      TimePath, [this](const std::string& reply) { OnTimeReply(reply); },
      [this](const std::string&) { FollowDeviceClock(); }, std::nullopt, 1);
}

void ServerTime::Step() {
  // Real frame time: the server clock must not stop while the game is paused.
  const double delta = Engine::Time::UnscaledDeltaTime();
  _fixtime += delta;
  _getTimeTime += delta;
  if (_getTimeTime >= ResyncSeconds) {
    RequestTime();
    // Restarting from zero drops any overshoot, so a frame that reaches 300.4 does not shorten the
    // next period.
    _getTimeTime = 0;
  }
}

void ServerTime::OnTimeReply(const std::string& reply) {
  const auto parsed = DataStruct::RecordFromText<DataStruct::TimeStampData>(reply);
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Debug::LogFM("RequestTime.error " + LogExcerpt(parsed.error));
    FollowDeviceClock();
    return;
  }
  // These cases fall back without a log line, unlike a failed parse.
  if (!parsed.Parsed() || parsed.value.code != 200) {
    FollowDeviceClock();
    return;
  }
  try {
    // If the conversion throws, the assignment has not happened, and the handler replaces the old
    // base with the device time.
    _nowTime = DateTime::TimeStampToTime(parsed.value.data);
  } catch (const std::out_of_range& e) {
    Debug::LogFM(std::string("RequestTime.error ") + e.what());
    FollowDeviceClock();
    return;
  }
  // Must go with the new base: 300 seconds left over here would put the clock five minutes ahead.
  _fixtime = 0;
  Debug::LogFM("ServerTime.RequestTime.suc " + LogExcerpt(reply) + " time:" + FormatDateTime(_nowTime));
}

void ServerTime::FollowDeviceClock() {
  _nowTime = DeviceLocalTime();
  _fixtime = 0;
}

}  // namespace ZembraSDK
