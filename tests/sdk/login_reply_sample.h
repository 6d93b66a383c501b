#pragma once

namespace ZembraSDK::Samples {

// A login reply as the backend sends it: every field of the online
// configuration set to a value other than its initial one, and a few keys the
// SDK does not know.
inline constexpr const char* FullLoginReply = R"({
  "code": 200,
  "msg": "success",
  "serverStamp": 1718000000000,
  "data": {
    "archivesVersion": 7,
    "userTag": "t1",
    "gameConfig": {
      "serverVersoin": "2.3.1",
      "isOpenVideo": "1",
      "trackNum": "100",
      "isbn": "ISBN 978-7-0000-0000-0",
      "spots": "wxv,wxicon,x",
      "ad_track_log": true,
      "isprotocol": 1,
      "ad_offer": 1,
      "ad_icon": 1,
      "otherspot": 2,
      "isVerified": true,
      "ad_interval": {
        "interval": 0, "pause": 5, "rate": 6, "result": 3, "resume": 40,
        "rates": [{"rate": 2, "name": "pause", "index": 3}, {"rate": 1, "name": "finish", "index": 1}]
      },
      "ascribeto": {"ckcount": 1, "isopen": 1, "lvcount": 5, "adcount": 3, "isOpenGravity": 1, "isOpenTenjin": 0},
      "gameCustom": {"bossHealth": "120", "skinSale": "off"},
      "videoErrorEvent": {"isopen": 1, "count": 3, "time": 60},
      "gameStartSpot": {"newOpen": 1, "oldOpen": 0, "newTime": 5, "oldTime": 8},
      "opSpotNew": {"addTempSpotNum": 2, "tempADScale": 0.75, "typeDelTime": 1.5, "isGamePage": 1, "autoShowTime": 4, "tempADTop": 120},
      "isGameData": "1",
      "onFileIntervalTime": 60,
      "spot_Interval": "30",
      "AgeAppropriate": 2,
      "isAgeApp": 1,
      "zembra_reportFlag": 1,
      "refreshBannerTime": 45,
      "startGameADTime": "3",
      "startGameADTime_new": {"spot": 1, "banner": 2, "grid": 3, "more": 4, "reward": 5},
      "isvideo_openAD": 1,
      "user_ad_rule": {"new_user_ad": 1, "old_user_ad": 0, "new_user_ad_type": 2, "new_user_ad_time": 48, "old_user_ad_type": 1},
      "experiment": {"bucket": "b"}
    },
    "adConfig": {
      "bid": ["b1", "b2"], "spoid": ["s1"], "awardid": ["a1"], "nativeid": [], "nativeBannerid": ["nb1"],
      "nativeplay": [], "nativeall": [], "spsid": ["sp1"], "template": ["t1"], "boxBanner": [], "boxPort": [],
      "boxDrawer": [], "wxVideoId": "v1"
    }
  }
})";

}  // namespace ZembraSDK::Samples
