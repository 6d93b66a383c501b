#pragma once

namespace ZembraSDK {

// A banner's place on screen, in pixels.
struct BannerRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool operator==(const BannerRect&) const = default;
};

// (0, 0, the device's screen width, height): the channels' default banner.
BannerRect ScreenWideBanner(float height);

}  // namespace ZembraSDK
