#pragma once
#include <optional>
#include <string>

#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/channels/placeholder_ids.h"

namespace ZembraSDK {

// The settings of one mini-game host or store channel. Every such channel
// needs the same ones, so each is an instance of this type (see
// store_channels.h) rather than a class of its own.
struct ChannelSettings {
  // The channel name and platform code sent with every request; fixed per channel.
  const std::string PlatformString;
  const std::string Platform;
  std::string UMID = PlaceholderIds::AppKey;
  int GameVersion = 1;
  bool NeedOnlineData = true;
  bool IsArchive = false;
  std::string BannerId = PlaceholderIds::AdUnitId;
  std::string RewardId = PlaceholderIds::AdUnitId;
  std::string IntersId = PlaceholderIds::AdUnitId;
  std::string GEAccessToken = "";
  std::string GEAppKey = "";
  std::string AppID = "";
  // Height of the channel's screen-wide default banner; 0 for a channel without one.
  float bannerHeight = 0;

  // (0, 0, screen width, bannerHeight), measured at first use and assignable afterwards.
  BannerRect& BannerStyle() {
    if (!bannerStyle) bannerStyle = ScreenWideBanner(bannerHeight);
    return *bannerStyle;
  }
  // Empty until BannerStyle is first read.
  std::optional<BannerRect> bannerStyle;
};

}  // namespace ZembraSDK
