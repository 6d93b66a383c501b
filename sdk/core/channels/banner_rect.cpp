#include "sdk/core/channels/banner_rect.h"

#include "engine/device/device.h"

namespace ZembraSDK {

// The width is read anew on each call; only the height is the caller's.
BannerRect ScreenWideBanner(float height) {
  return {0, 0, static_cast<float>(Engine::Device::Facts().screenWidth), height};
}

}  // namespace ZembraSDK
