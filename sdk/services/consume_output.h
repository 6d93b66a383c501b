#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/services/analytics_enums.h"

namespace ZembraSDK {

// One resource line of a resource record; sent as {"goods":..,"num":..,"balance":..}.
struct ConsumeOutputContent {
  // Usually a ConsumeOutputAeestType name.
  std::string goods;
  int num = 0;
  int balance = 0;
};

// One resource movement (output, cost or transform) reported by ConsumeOutputEvent.
struct ConsumeOutput {
  // Usually a ConsumeOutputAction name; required.
  std::string action;
  // Required; an empty list is a valid record, no list is not.
  std::optional<std::vector<ConsumeOutputContent>> content;
  std::string eventCode = "";
  // Overwritten by the type given to ConsumeOutputEvent.
  ConsumeOutputEventType eventType = ConsumeOutputEventType::output;
  int level = 0;
  int rank = 0;
  // Required.
  std::string source;
  int status = 0;
  std::int64_t timeConsume = 0;
  // Sent in the "device" header when not empty.
  std::string pattern;
};

}  // namespace ZembraSDK
