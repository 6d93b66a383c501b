#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// The backend's answer to the location lookup.
struct GetProvinceResponseData {
  std::string msg;
  // 200 = success.
  int code = 0;
  // "[country,province,city]".
  std::string data;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &GetProvinceResponseData::msg),
                      DataStruct::Field("code", &GetProvinceResponseData::code),
                      DataStruct::Field("data", &GetProvinceResponseData::data)};
  }
};

}  // namespace ZembraSDK
