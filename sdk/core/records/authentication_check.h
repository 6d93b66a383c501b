/*
 * Describes the verification reply as an outer record with a code and message around an optional
 * inner one. Each lists its wire keys in Fields().
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Defined before the reply because std::optional holds it by value and needs the complete type.
struct AuthenticationCheckData {
  int authenticationStatus = 0;
  int isAdult = 0;
  std::string pi;

  static constexpr auto Fields() {
    return std::tuple{Field("authenticationStatus", &AuthenticationCheckData::authenticationStatus),
                      Field("isAdult", &AuthenticationCheckData::isAdult), Field("pi", &AuthenticationCheckData::pi)};
  }
};

// The real-name verification reply.
struct AuthenticationCheckRespon {
  std::string msg;
  // 200 = success.
  int code = 0;
  // Can be empty whatever the code says, so test it before reading the inner fields.
  std::optional<AuthenticationCheckData> data;

  static constexpr auto Fields() {
    return std::tuple{Field("msg", &AuthenticationCheckRespon::msg), Field("code", &AuthenticationCheckRespon::code),
                      Field("data", &AuthenticationCheckRespon::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
