#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "sdk/core/records/class_ascribeto.h"
#include "sdk/core/records/game_start_spot.h"
#include "sdk/core/records/op_spot_new.h"
#include "sdk/core/records/record_fields.h"
#include "sdk/core/records/spot_online_data.h"
#include "sdk/core/records/start_game_ad_time.h"
#include "sdk/core/records/user_ad_rule.h"
#include "sdk/core/records/video_error_event.h"

namespace ZembraSDK::DataStruct {

// The game's online configuration (LoginData.gameConfig). Fields the SDK does not
// read are kept for the wire format.
struct GameConfig {
  std::string serverVersoin;
  std::string isOpenVideo;
  // Level tracking: "100" turns it on; otherwise the lottery's percentage.
  std::string trackNum;
  std::string isbn;
  // The interstitial type rotation, comma-separated.
  std::string spots;
  bool ad_track_log = false;
  // 1: no consent dialog needed.
  int isprotocol = 0;
  // The banner, interstitial and "other" interstitial switches: 1 = on.
  int ad_offer = 0;
  int ad_icon = 0;
  int otherspot = 0;
  // Real-name verification required.
  bool isVerified = false;
  std::optional<SpotOnlineData> ad_interval;
  std::optional<ClassAscribeto> ascribeto;
  // Free values for the game.
  std::map<std::string, std::string> gameCustom;
  std::optional<VideoErrorEvent> videoErrorEvent;
  std::optional<GameStartSpot> gameStartSpot;
  std::optional<OpSpotNew> opSpotNew;
  std::string isGameData;
  int onFileIntervalTime = 0;
  std::string spot_Interval;
  // Age rating index of the base implementation; isAgeApp is the Android one.
  int AgeAppropriate = 0;
  int isAgeApp = 0;
  // 1: analytics consume and output reports are sent.
  int zembra_reportFlag = 0;
  int refreshBannerTime = 30;
  std::string startGameADTime;
  std::optional<DataStruct::startGameADTime> startGameADTime_new;
  int isvideo_openAD = 0;
  std::optional<UserAdRule> user_ad_rule;

  static constexpr auto Fields() {
    return std::tuple{Field("serverVersoin", &GameConfig::serverVersoin),
                      Field("isOpenVideo", &GameConfig::isOpenVideo),
                      Field("trackNum", &GameConfig::trackNum),
                      Field("isbn", &GameConfig::isbn),
                      Field("spots", &GameConfig::spots),
                      Field("ad_track_log", &GameConfig::ad_track_log),
                      Field("isprotocol", &GameConfig::isprotocol),
                      Field("ad_offer", &GameConfig::ad_offer),
                      Field("ad_icon", &GameConfig::ad_icon),
                      Field("otherspot", &GameConfig::otherspot),
                      Field("isVerified", &GameConfig::isVerified),
                      Field("ad_interval", &GameConfig::ad_interval),
                      Field("ascribeto", &GameConfig::ascribeto),
                      Field("gameCustom", &GameConfig::gameCustom),
                      Field("videoErrorEvent", &GameConfig::videoErrorEvent),
                      Field("gameStartSpot", &GameConfig::gameStartSpot),
                      Field("opSpotNew", &GameConfig::opSpotNew),
                      Field("isGameData", &GameConfig::isGameData),
                      Field("onFileIntervalTime", &GameConfig::onFileIntervalTime),
                      Field("spot_Interval", &GameConfig::spot_Interval),
                      Field("AgeAppropriate", &GameConfig::AgeAppropriate),
                      Field("isAgeApp", &GameConfig::isAgeApp),
                      Field("zembra_reportFlag", &GameConfig::zembra_reportFlag),
                      Field("refreshBannerTime", &GameConfig::refreshBannerTime),
                      Field("startGameADTime", &GameConfig::startGameADTime),
                      Field("startGameADTime_new", &GameConfig::startGameADTime_new),
                      Field("isvideo_openAD", &GameConfig::isvideo_openAD),
                      Field("user_ad_rule", &GameConfig::user_ad_rule)};
  }
};

}  // namespace ZembraSDK::DataStruct
