#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// One count rule of the interstitial pacing: every `rate`-th check passes, from level `index` on.
struct SpotOnlineDetail {
  int rate = 3;
  std::string name;
  int index = 1;

  static constexpr auto Fields() {
    return std::tuple{Field("rate", &SpotOnlineDetail::rate), Field("name", &SpotOnlineDetail::name),
                      Field("index", &SpotOnlineDetail::index)};
  }
};

// Interstitial pacing (GameConfig.ad_interval).
struct SpotOnlineData {
  // Seconds between interstitials; 12 or more selects the time rule.
  int interval = 15;
  int pause = 4;
  int rate = 5;
  int result = 2;
  int resume = 30;
  // Entry 0: the pause-point rule; entry 1: the level-end rule.
  std::vector<SpotOnlineDetail> rates;

  static constexpr auto Fields() {
    return std::tuple{Field("interval", &SpotOnlineData::interval), Field("pause", &SpotOnlineData::pause),
                      Field("rate", &SpotOnlineData::rate),         Field("result", &SpotOnlineData::result),
                      Field("resume", &SpotOnlineData::resume),     Field("rates", &SpotOnlineData::rates)};
  }
};

}  // namespace ZembraSDK::DataStruct
