/*
 * Holds a board row as plain data, with a table pairing each member's name with its pointer for
 * the record code.
 */
#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// One row of a player board.
struct RankInfos {
  // The score as decimal text.
  std::string value;
  // Placement finds the player's own row by comparing this with the openId of userInfo.
  std::string openId;
  std::string userName;
  // Picture URL.
  std::string avatar;
  std::string extendField;
  // Placement renumbers the kept rows from 1, replacing the number that was sent.
  int rank = 0;
  std::string city;
  std::string province;
  int provinceUserCount = 0;
  int provinceValue = 0;

  static constexpr auto Fields() {
    using DataStruct::Field;
    // A new member needs its own entry here to be part of the table.
    return std::tuple{Field("value", &RankInfos::value),
                      Field("openId", &RankInfos::openId),
                      Field("userName", &RankInfos::userName),
                      Field("avatar", &RankInfos::avatar),
                      Field("extendField", &RankInfos::extendField),
                      Field("rank", &RankInfos::rank),
                      Field("city", &RankInfos::city),
                      Field("province", &RankInfos::province),
                      Field("provinceUserCount", &RankInfos::provinceUserCount),
                      Field("provinceValue", &RankInfos::provinceValue)};
  }
};

}  // namespace ZembraSDK
