/*
 * Builds the JSON text of one event batch and the values that go beside it. BIBatchBody passes
 * each event through EventJson and keeps the order of the list it was given. LocalUtcOffset yields
 * the kind of offset BITimeZone takes, but the functions share no state and the caller joins them
 * up.
 */
#include "sdk/services/bi_batch.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/utility/date_time.h"

namespace ZembraSDK {
namespace {

using Json = nlohmann::ordered_json;

Json EventJson(const BIEvent& event) {
  Json j = Json::object();
  j["$action"] = event.action;
  j["$time"] = event.time;
  j["$seq"] = event.seq;
  j["$network_type"] = event.networkType;
  j["$app_version"] = event.appVersion;
  j["$conf_version"] = event.confVersion;
  // Props that are present but empty still give "$props":{}; only absent props leave the key out.
  if (event.props) {
    Json props = Json::object();
    // A repeated name keeps its first position and takes the last value.
    for (const auto& [name, value] : *event.props) props[name] = value;
    j["$props"] = std::move(props);
  }
  if (event.level) j["level"] = *event.level;
  if (event.episode) j["episode"] = *event.episode;
  return j;
}

}  // namespace

std::string BINetworkType(Engine::NetworkReachability reachability) {
  switch (reachability) {
    case Engine::NetworkReachability::NotReachable:
      return "No network connection";
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return "4G/5G";
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return "Wi-Fi";
  }
  return "";
}

std::string BITimeZone(std::chrono::seconds utcOffset) {
  // Truncated towards zero, the sign in front of the two digits.
  const long long hours = std::chrono::duration_cast<std::chrono::hours>(utcOffset).count();
  char digits[24];
  // The sign is split off so that the padding counts digits alone: -5 hours becomes "-05" and
  // leaves as "+-05". Minus 30 minutes truncates to 0 and gives "+00".
  std::snprintf(digits, sizeof digits, "%s%02lld", hours < 0 ? "-" : "", std::llabs(hours));
  return std::string("+") + digits;
}

std::chrono::seconds LocalUtcOffset() {
  using ZembraFramework::Utility::DateTime;
  const std::int64_t now = DateTime::GetTimeStamp();
  try {
    const auto local = DateTime::TimeStampToTime(now);
    // The local wall clock is read as if it were UTC, so the difference is the offset: 08:00 local
    // against 00:00 UTC gives 28800 s.
    return std::chrono::round<std::chrono::seconds>(local.time_since_epoch() - std::chrono::milliseconds{now});
  } catch (const std::out_of_range&) {
    // A clock beyond the calendar has no local time: report UTC.
    return std::chrono::seconds{0};
  }
}

std::string BIBatchBody(const std::string& uid, const std::string& client, const std::string& timezone,
                        const std::vector<BIEvent>& events) {
  Json body = Json::object();
  body["$uid"] = uid;
  body["$client"] = client;
  body["$timezone"] = timezone;
  Json list = Json::array();
  for (const auto& event : events) list.push_back(EventJson(event));
  body["$events"] = std::move(list);
  // Without the replace handler one invalid byte in a text would make dump throw, and the whole
  // batch would have no body.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ZembraSDK
