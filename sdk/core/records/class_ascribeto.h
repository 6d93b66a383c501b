/*
 * Holds six integer settings, each 0 until filled, and pairs them with their wire keys in
 * Fields().
 */
#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Attribution settings of the online configuration (GameConfig.ascribeto).
struct ClassAscribeto {
  int ckcount = 0;
  int isopen = 0;
  int lvcount = 0;
  int adcount = 0;
  // The switches are int, not bool, so the record can hold values other than 0 and 1.
  int isOpenGravity = 0;
  int isOpenTenjin = 0;

  // Each key repeats its member's name; renaming a member must leave the key text unchanged.
  static constexpr auto Fields() {
    return std::tuple{Field("ckcount", &ClassAscribeto::ckcount),
                      Field("isopen", &ClassAscribeto::isopen),
                      Field("lvcount", &ClassAscribeto::lvcount),
                      Field("adcount", &ClassAscribeto::adcount),
                      Field("isOpenGravity", &ClassAscribeto::isOpenGravity),
                      Field("isOpenTenjin", &ClassAscribeto::isOpenTenjin)};
  }
};

}  // namespace ZembraSDK::DataStruct
