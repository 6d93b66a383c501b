#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// The backend's answer to an event upload, a resource record or a custom event.
struct UpLoadingBackResultInfo {
  std::string msg;
  // 200 = accepted.
  int code = 0;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &UpLoadingBackResultInfo::msg),
                      DataStruct::Field("code", &UpLoadingBackResultInfo::code)};
  }
};

}  // namespace ZembraSDK
