#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"
#include "sdk/services/archives_data.h"

namespace ZembraSDK {

// The backend's answer to a plain archive download; the content is Base64.
struct GetArchivesResponse {
  std::string msg;
  // 200 = found.
  int code = 0;
  std::optional<ArchivesData> data;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &GetArchivesResponse::msg),
                      DataStruct::Field("code", &GetArchivesResponse::code),
                      DataStruct::Field("data", &GetArchivesResponse::data)};
  }
};

}  // namespace ZembraSDK
