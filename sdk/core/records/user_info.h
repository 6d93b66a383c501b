#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The player's profile as the platform reports it.
struct UserInfo {
  std::string nickName;
  std::string avatarUrl;

  static constexpr auto Fields() {
    return std::tuple{Field("nickName", &UserInfo::nickName), Field("avatarUrl", &UserInfo::avatarUrl)};
  }
};

}  // namespace ZembraSDK::DataStruct
