/*
 * Describes the login-code reply: an outer record with its own code and message, and optional
 * inner data with the ids. Both list their wire keys in Fields().
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// What a mini-game host's login-code exchange returns; hosts spell the ids differently.
struct Code2SessionData {
  // Each spelling has its own member and nothing here merges them, so a reply that carries only
  // "open_id" leaves openid and openId empty.
  std::string openid;
  std::string openId;
  std::string open_id;
  std::string session_key;
  std::string unionid;
  std::string union_id;
  // Separate from the outer record's code; the two are filled from different keys.
  int errcode = 0;
  std::string errmsg;
  std::string token;

  static constexpr auto Fields() {
    return std::tuple{
        Field("openid", &Code2SessionData::openid),   Field("openId", &Code2SessionData::openId),
        Field("open_id", &Code2SessionData::open_id), Field("session_key", &Code2SessionData::session_key),
        Field("unionid", &Code2SessionData::unionid), Field("union_id", &Code2SessionData::union_id),
        Field("errcode", &Code2SessionData::errcode), Field("errmsg", &Code2SessionData::errmsg),
        Field("token", &Code2SessionData::token)};
  }
};

// The login-code exchange reply.
struct Code2SessionRespon {
  int code = 0;
  std::string msg;
  // Empty when there is no inner data, so check it before reading an id.
  std::optional<Code2SessionData> data;

  static constexpr auto Fields() {
    return std::tuple{Field("code", &Code2SessionRespon::code), Field("msg", &Code2SessionRespon::msg),
                      Field("data", &Code2SessionRespon::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
