#pragma once
#include <optional>
#include <string>

namespace ZembraSDK {

// A custom event as one record. The four sent texts may be absent: an absent
// one travels as JSON null. bundleId, bundleName and dataVersion are not sent.
struct CustomData {
  std::optional<std::string> action;
  int bundleId = 0;
  std::string bundleName;
  int dataVersion = 0;
  std::optional<std::string> eventCode;
  std::optional<std::string> eventName;
  std::optional<std::string> type;
  // Sent in the "device" header when not empty.
  std::string pattern;
};

}  // namespace ZembraSDK
