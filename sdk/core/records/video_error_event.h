#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Carried by the online configuration (GameConfig.videoErrorEvent); nothing reads it.
struct VideoErrorEvent {
  int isopen = 0;
  int count = 0;
  int time = 0;

  static constexpr auto Fields() {
    return std::tuple{Field("isopen", &VideoErrorEvent::isopen), Field("count", &VideoErrorEvent::count),
                      Field("time", &VideoErrorEvent::time)};
  }
};

}  // namespace ZembraSDK::DataStruct
