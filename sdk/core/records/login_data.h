#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/ad_config.h"
#include "sdk/core/records/game_config.h"
#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The online configuration the backend hands out at login.
struct LoginData {
  // Version of the player's cloud archive on the server.
  int archivesVersion = 0;
  std::optional<GameConfig> gameConfig;
  std::optional<ADConfig> adConfig;
  // Kept under "zb_userTag" from the first login on and sent in every header.
  std::string userTag;

  static constexpr auto Fields() {
    return std::tuple{Field("archivesVersion", &LoginData::archivesVersion),
                      Field("gameConfig", &LoginData::gameConfig), Field("adConfig", &LoginData::adConfig),
                      Field("userTag", &LoginData::userTag)};
  }
};

}  // namespace ZembraSDK::DataStruct
