/*
 * Checks the channel settings as plain data, without a world or a server. Two tests walk tables of
 * rows, one matching identifiers against regular expressions and the other comparing the defaults
 * that four store channels share. The last test covers the banner rectangles, which are computed
 * from the screen width on first use and then kept. It therefore has to be the first in its
 * process to ask for them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/store_channels.h"
#include "sdk/core/channels/tou_tiao_config.h"
#include "sdk/core/channels/we_chat_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/channels/zb_ios_config.h"

namespace ZembraSDK {
namespace {

// The per-game identifiers are placeholders of the forms the backends expect.
TEST(SDKSettings, PerGameIdentifiersHaveTheirStatedForms) {
  // Just lower-case hex digits pass here, 24 of them. The two forms below also accept upper case
  // after a free prefix, giving 6 + 24 = 30 and 7 + 16 = 23 characters.
  const std::string appKey = "^[0-9a-f]{24}$";
  const std::string testKey = "^.{6}[0-9a-fA-F]{24}$";
  const std::string adUnit = "^.{7}[0-9a-fA-F]{16}$";
  struct Row {
    const char* name;
    // A reference to the setting itself, so the setting must be a lasting std::string. One of
    // another type would bind to a temporary and dangle once the table is built.
    const std::string& value;
    std::string form;
  };
  const std::vector<Row> rows = {
      {"AndroidConfig.UMID", AndroidConfig::UMID, appKey},
      {"ZBiOSConfig.UMID", ZBiOSConfig::UMID, appKey},
      {"ZBAliPayConfig.UMID", ZBAliPayConfig.UMID, appKey},
      {"ZBHuaWeiConfig.UMID", ZBHuaWeiConfig.UMID, appKey},
      {"ZBKSConfig.UMID", ZBKSConfig.UMID, appKey},
      {"ZBQQConfig.UMID", ZBQQConfig.UMID, appKey},
      {"ZBEditorConfig.UMID", ZBEditorConfig::UMID, testKey},
      {"TouTiaoConfig.UMID", TouTiaoConfig::UMID, testKey},
      {"WeChatConfig.UMID", WeChatConfig::UMID, testKey},
      {"ZBAliPayConfig.BannerId", ZBAliPayConfig.BannerId, adUnit},
      {"ZBHuaWeiConfig.RewardId", ZBHuaWeiConfig.RewardId, adUnit},
      {"ZBKSConfig.IntersId", ZBKSConfig.IntersId, adUnit},
      {"ZBQQConfig.BannerId", ZBQQConfig.BannerId, adUnit},
      {"WeChatConfig.SingleGrid", WeChatConfig::SingleGrid, adUnit},
      {"ZBEditorConfig.OpenId", ZBEditorConfig::OpenId, "^.{28}$"},
      {"TouTiaoConfig.AppID", TouTiaoConfig::AppID, "^.{20}$"},
      {"TouTiaoConfig.BannerId", TouTiaoConfig::BannerId, "^[0-9a-z]{18}$"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // regex_match has to cover the entire value, so one surplus character at either end fails the
    // row.
    EXPECT_TRUE(std::regex_match(row.value, std::regex(row.form))) << row.value;
  }
  // The test-key form accepts any six leading characters, so their equality needs this separate
  // check.
  EXPECT_EQ(ZBEditorConfig::UMID.substr(0, 6), TouTiaoConfig::UMID.substr(0, 6)) << "one fixed test-key prefix";
}

TEST(SDKSettings, StoreChannelsNameThemselvesAndDefaultAlike) {
  struct Row {
    const char* name;
    const ChannelSettings& channel;
    std::string platformString;
  };
  const std::vector<Row> rows = {
      {"ZBAliPayConfig", ZBAliPayConfig, "zhifubao"},
      {"ZBHuaWeiConfig", ZBHuaWeiConfig, "huawei"},
      {"ZBKSConfig", ZBKSConfig, "kuaishou"},
      {"ZBQQConfig", ZBQQConfig, "qq"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.channel.PlatformString, row.platformString);
    // Platform is text and GameVersion a number, although both hold 1.
    EXPECT_EQ(row.channel.Platform, "1");
    EXPECT_EQ(row.channel.GameVersion, 1);
    EXPECT_TRUE(row.channel.NeedOnlineData);
    EXPECT_FALSE(row.channel.IsArchive);
    EXPECT_EQ(row.channel.AppID, "");
  }
}

TEST(SDKSettings, BannerStylesTakeTheScreenWidthAtFirstUse) {
  // Must come before the first BannerStyle call, because that call reads the width. The later
  // change to 800 has no effect on the kept rectangle.
  Engine::Device::Facts().screenWidth = 1234;
  EXPECT_EQ(ZBEditorConfig::BannerStyle(), (BannerRect{0, 0, 1234, 300}));
  EXPECT_EQ(ZBQQConfig.BannerStyle(), (BannerRect{0, 0, 1234, 100}));
  EXPECT_EQ(ZBAliPayConfig.BannerStyle(), (BannerRect{0, 0, 1234, 100}));
  Engine::Device::Facts().screenWidth = 800;
  EXPECT_EQ(ZBEditorConfig::BannerStyle().width, 1234) << "measured once";
  // BannerStyle returns a reference to the kept rectangle, so the write is still there on the next
  // call.
  ZBEditorConfig::BannerStyle().height = 200;
  EXPECT_EQ(ZBEditorConfig::BannerStyle().height, 200) << "assignable like every setting";
}

}  // namespace
}  // namespace ZembraSDK
