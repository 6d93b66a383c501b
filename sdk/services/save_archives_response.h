#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// The backend's answer to an archive upload.
struct SaveArchivesResponse {
  std::string msg;
  // 200 = stored.
  int code = 0;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &SaveArchivesResponse::msg),
                      DataStruct::Field("code", &SaveArchivesResponse::code)};
  }
};

}  // namespace ZembraSDK
