#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"
#include "sdk/services/rank_infos.h"

namespace ZembraSDK {

// A player board: the requesting player's own row and the board's rows.
struct RankData {
  RankInfos userInfo;
  std::vector<RankInfos> rankList;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("userInfo", &RankData::userInfo),
                      DataStruct::Field("rankList", &RankData::rankList)};
  }
};

// The backend's answer to a player board request.
struct ResponseData {
  std::string msg;
  // 200 = success.
  int code = 0;
  std::optional<RankData> data;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &ResponseData::msg), DataStruct::Field("code", &ResponseData::code),
                      DataStruct::Field("data", &ResponseData::data)};
  }
};

}  // namespace ZembraSDK
