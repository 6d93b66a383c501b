#pragma once
#include "sdk/core/channels/channel_settings.h"

namespace ZembraSDK {

// The mini-game host and store channels; none of them is read in the Android build.
inline ChannelSettings ZBAliPayConfig{.PlatformString = "zhifubao", .Platform = "1", .bannerHeight = 100};
inline ChannelSettings ZBHuaWeiConfig{.PlatformString = "huawei", .Platform = "1"};
inline ChannelSettings ZBKSConfig{.PlatformString = "kuaishou", .Platform = "1"};
inline ChannelSettings ZBQQConfig{.PlatformString = "qq", .Platform = "1", .bannerHeight = 100};

}  // namespace ZembraSDK
