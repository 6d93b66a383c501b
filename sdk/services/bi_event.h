#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZembraSDK {

// One queued BI event, as it goes into a batch. Optional parts are left out of
// the JSON object when absent.
struct BIEvent {
  // Property name → text value, in the order the caller gave them.
  using Props = std::vector<std::pair<std::string, std::string>>;

  std::string action;
  // Unix time in milliseconds when the event was queued.
  std::int64_t time = 0;
  int seq = 0;
  std::string networkType;
  std::string appVersion;
  int confVersion = 0;
  std::optional<Props> props;
  std::optional<int> level;
  std::optional<int> episode;

  bool operator==(const BIEvent&) const = default;
};

}  // namespace ZembraSDK
