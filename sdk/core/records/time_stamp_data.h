#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The server time reply.
struct TimeStampData {
  std::string msg;
  // 200 = success.
  int code = 0;
  // Unix time in milliseconds.
  std::int64_t data = 0;

  static constexpr auto Fields() {
    return std::tuple{Field("msg", &TimeStampData::msg), Field("code", &TimeStampData::code),
                      Field("data", &TimeStampData::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
