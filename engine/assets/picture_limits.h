#pragma once
#include <cstdint>

namespace Engine {

// What a picture may decode to. Pictures arrive from the network, so their header
// is checked against these before any pixel memory is taken.
struct PictureLimits {
  int maxWidth = 8192;
  int maxHeight = 8192;
  // RGBA bytes of the decoded picture: 64 MiB, a 4096 x 4096 picture.
  std::int64_t maxDecodedBytes = std::int64_t{64} << 20;
};

}  // namespace Engine
