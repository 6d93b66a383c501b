/*
 * Holds a reply as a status code plus three text members, and Fields() ties them to their text
 * names for generic record code.
 */
#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// A mini-game host's cloud-function reply.
struct WxCloudRsult {
  int code = 0;
  std::string data;
  std::string errMsg;
  std::string message;

  static constexpr auto Fields() {
    return std::tuple{Field("code", &WxCloudRsult::code), Field("data", &WxCloudRsult::data),
                      Field("errMsg", &WxCloudRsult::errMsg), Field("message", &WxCloudRsult::message)};
  }
};

}  // namespace ZembraSDK::DataStruct
