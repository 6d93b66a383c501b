#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// The backend's answer to a score submission.
struct SaveRankArchiveRespon {
  std::string msg;
  // 200 = stored.
  int code = 0;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &SaveRankArchiveRespon::msg),
                      DataStruct::Field("code", &SaveRankArchiveRespon::code)};
  }
};

}  // namespace ZembraSDK
