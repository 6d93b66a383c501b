/*
 * Shapes the open id reply for the record readers, which fill it through the key lists in
 * Fields().
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

struct GetOpenIDData {
  std::string openId;

  static constexpr auto Fields() { return std::tuple{Field("openId", &GetOpenIDData::openId)}; }
};

// The open id reply.
struct GetOpenIDRespon {
  // Stays unset when the reply has no data key or carries null there, so test it before reading
  // openId.
  std::optional<GetOpenIDData> data;
  int code = 0;
  std::string msg;

  static constexpr auto Fields() {
    return std::tuple{Field("data", &GetOpenIDRespon::data), Field("code", &GetOpenIDRespon::code),
                      Field("msg", &GetOpenIDRespon::msg)};
  }
};

}  // namespace ZembraSDK::DataStruct
