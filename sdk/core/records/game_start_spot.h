#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The start-up interstitial (GameConfig.gameStartSpot).
struct GameStartSpot {
  // Non-zero: show it to a new / a returning player.
  int newOpen = 0;
  int oldOpen = 0;
  // Delay in seconds for a new / a returning player.
  int newTime = 0;
  int oldTime = 0;

  static constexpr auto Fields() {
    return std::tuple{Field("newOpen", &GameStartSpot::newOpen), Field("oldOpen", &GameStartSpot::oldOpen),
                      Field("newTime", &GameStartSpot::newTime), Field("oldTime", &GameStartSpot::oldTime)};
  }
};

}  // namespace ZembraSDK::DataStruct
