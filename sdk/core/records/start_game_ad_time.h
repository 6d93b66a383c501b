#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Carried by the online configuration (GameConfig.startGameADTime_new); nothing reads it.
// The backend names the type after the text field it replaced.
struct startGameADTime {
  int spot = 0;
  int banner = 0;
  int grid = 0;
  int more = 0;
  int reward = 0;

  static constexpr auto Fields() {
    return std::tuple{Field("spot", &startGameADTime::spot), Field("banner", &startGameADTime::banner),
                      Field("grid", &startGameADTime::grid), Field("more", &startGameADTime::more),
                      Field("reward", &startGameADTime::reward)};
  }
};

}  // namespace ZembraSDK::DataStruct
