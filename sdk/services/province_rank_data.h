#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// One province of the province board: its players' count and score sum, with
// the backend's virtual additions.
struct ProvinceRankData {
  int virtualSum = 0;
  int count = 0;
  int sum = 0;
  std::vector<ProvinceRankData> list;
  int virtualCount = 0;
  // Filled on the device: count + virtualCount and sum + virtualSum.
  int sortCount = 0;
  int sortSum = 0;

  static constexpr auto Fields() {
    using DataStruct::Field;
    return std::tuple{Field("virtualSum", &ProvinceRankData::virtualSum),
                      Field("count", &ProvinceRankData::count),
                      Field("sum", &ProvinceRankData::sum),
                      Field("list", &ProvinceRankData::list),
                      Field("virtualCount", &ProvinceRankData::virtualCount),
                      Field("sortCount", &ProvinceRankData::sortCount),
                      Field("sortSum", &ProvinceRankData::sortSum)};
  }
};

}  // namespace ZembraSDK
