#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/login_data.h"
#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The login reply, from the backend or from the native SDK.
struct LoginRepon {
  // 200 = success.
  int code = 0;
  std::string msg;
  std::optional<LoginData> data;

  static constexpr auto Fields() {
    return std::tuple{Field("code", &LoginRepon::code), Field("msg", &LoginRepon::msg),
                      Field("data", &LoginRepon::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
