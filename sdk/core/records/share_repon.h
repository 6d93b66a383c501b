/*
 * Holds a share reply as plain records: a status code, a message and a list of entries. Fields()
 * pairs text names with members, so generic record code can walk either type.
 */
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// One share entry.
struct ShareData {
  int id = 0;
  std::string umid;
  std::string text;
  std::string imageUrl;
  std::string location;
  std::string shareName;
  std::string combineShareId;

  // A member added above stays invisible to code walking this tuple until it is listed here. The
  // text names are separate literals, so renaming a member leaves its text name unchanged.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &ShareData::id),
                      Field("umid", &ShareData::umid),
                      Field("text", &ShareData::text),
                      Field("imageUrl", &ShareData::imageUrl),
                      Field("location", &ShareData::location),
                      Field("shareName", &ShareData::shareName),
                      Field("combineShareId", &ShareData::combineShareId)};
  }
};

// The share configuration reply.
struct ShareRepon {
  int code = 0;
  std::string msg;
  std::vector<ShareData> data;

  static constexpr auto Fields() {
    return std::tuple{Field("code", &ShareRepon::code), Field("msg", &ShareRepon::msg),
                      Field("data", &ShareRepon::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
