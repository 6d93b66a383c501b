#pragma once
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Ad rules for new and returning players (GameConfig.user_ad_rule).
struct UserAdRule {
  int new_user_ad = 0;
  int old_user_ad = 1;
  int new_user_ad_type = 3;
  // Hours after the first launch during which a player counts as new.
  int new_user_ad_time = 24;
  int old_user_ad_type = 3;

  static constexpr auto Fields() {
    return std::tuple{Field("new_user_ad", &UserAdRule::new_user_ad), Field("old_user_ad", &UserAdRule::old_user_ad),
                      Field("new_user_ad_type", &UserAdRule::new_user_ad_type),
                      Field("new_user_ad_time", &UserAdRule::new_user_ad_time),
                      Field("old_user_ad_type", &UserAdRule::old_user_ad_type)};
  }
};

}  // namespace ZembraSDK::DataStruct
