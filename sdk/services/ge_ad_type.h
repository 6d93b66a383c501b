#pragma once

namespace ZembraSDK {

// Ad kinds as the outside analytics engine names them.
enum class GEAdType {
  reward = 0,
  banner = 1,
  native = 2,
  interstitial = 3,
  video_feed = 4,
  video_begin = 5,
  splash = 6
};

}  // namespace ZembraSDK
