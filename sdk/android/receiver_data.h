#pragma once
#include <optional>
#include <tuple>

#include "sdk/core/records/login_data.h"
#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// One message of the native SDK to the receiver; other keys are ignored.
struct ReceiverData {
  // 2200 reward result, 200 login success, 500 login failure.
  int code = -1;
  // For 2200: 1 = reward earned.
  int flag = -1;
  // For 200: the channel login's data.
  std::optional<DataStruct::LoginData> logindata;

  static constexpr auto Fields() {
    using DataStruct::Field;
    return std::tuple{Field("code", &ReceiverData::code), Field("flag", &ReceiverData::flag),
                      Field("logindata", &ReceiverData::logindata)};
  }
};

}  // namespace ZembraSDK
