#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/picture_limits.h"

namespace Engine {

// A picture in memory: 8-bit RGBA pixels, rows from the top, no padding.
struct Texture2D {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // Decodes PNG or JPEG bytes; none for any other format, damaged data, or a
  // picture beyond the limits, with the reason in *error when given.
  static std::optional<Texture2D> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                         const PictureLimits& limits = {});
  // Empty when the pixel buffer does not match the size.
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
};

}  // namespace Engine
