#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/device/device_kinds.h"
#include "sdk/services/bi_event.h"

namespace ZembraSDK {

// The collector's view of the network: "No network connection", "4G/5G",
// "Wi-Fi", or "" for a state it has no name for.
std::string BINetworkType(Engine::NetworkReachability reachability);

// "+" and the whole-hour part of a UTC offset, at least two digits:
// +08 for UTC+8, +05 for UTC+5:30, +-05 for UTC-5.
std::string BITimeZone(std::chrono::seconds utcOffset);
// The local time zone's offset from UTC now.
std::chrono::seconds LocalUtcOffset();

// The upload document: {"$uid", "$client", "$timezone", "$events"} in that
// order, as compact UTF-8 JSON (invalid UTF-8 in a text becomes U+FFFD).
std::string BIBatchBody(const std::string& uid, const std::string& client, const std::string& timezone,
                        const std::vector<BIEvent>& events);

}  // namespace ZembraSDK
