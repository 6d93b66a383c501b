/*
 * Holds five texts about the device, with a Fields table that pairs each JSON key with its member,
 * so AndroidUtil::GetHeader can parse the native answer into one record.
 */
#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// The device header the native SDK hands out (JsUtil.getHeader).
struct HttpHead {
  std::string uuid;
  std::string channel;
  std::string umid;
  std::string device;
  std::string platform;

  static constexpr auto Fields() {
    using DataStruct::Field;
    return std::tuple{Field("uuid", &HttpHead::uuid), Field("channel", &HttpHead::channel),
                      Field("umid", &HttpHead::umid), Field("device", &HttpHead::device),
                      Field("platform", &HttpHead::platform)};
  }
};

}  // namespace ZembraSDK
