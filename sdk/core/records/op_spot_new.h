/*
 * Holds a group of numeric settings and the key list through which the record readers fill them.
 */
#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Carried by the online configuration (GameConfig.opSpotNew); nothing reads it.
struct OpSpotNew {
  int addTempSpotNum = 0;
  float tempADScale = 0;
  float typeDelTime = 0;
  // A float, so JSON true or false is refused; it has to arrive as a number such as 0 or 1.
  float isGamePage = 0;
  int autoShowTime = 0;
  int tempADTop = 0;

  static constexpr auto Fields() {
    return std::tuple{
        Field("addTempSpotNum", &OpSpotNew::addTempSpotNum), Field("tempADScale", &OpSpotNew::tempADScale),
        Field("typeDelTime", &OpSpotNew::typeDelTime),       Field("isGamePage", &OpSpotNew::isGamePage),
        Field("autoShowTime", &OpSpotNew::autoShowTime),     Field("tempADTop", &OpSpotNew::tempADTop)};
  }
};

}  // namespace ZembraSDK::DataStruct
