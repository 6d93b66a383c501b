// PNG decoding on libpng's simplified interface, which reports every failure
// through the image's message instead of jumping out of our code.
#include <png.h>

#include <memory>

#include "engine/assets/picture_codecs.h"

namespace Engine::PictureCodecs {

// Checks run from cheap to derived: positive sides, then each side's limit, then the byte count.
// With the default limits, 8192 x 8192 passes the side check but needs 268435456 bytes and is
// refused, while 4096 x 4096 needs exactly 67108864 and passes.
std::string CheckSize(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return "the picture has no pixels (" + size + ")";
  if (width > limits.maxWidth || height > limits.maxHeight)
    return "the picture is " + size + ", above the limit of " + std::to_string(limits.maxWidth) + " x " +
           std::to_string(limits.maxHeight);
  const std::int64_t bytes = width * height * 4;
  if (bytes > limits.maxDecodedBytes)
    return "the picture (" + size + ") decodes to " + std::to_string(bytes) + " bytes, above the limit of " +
           std::to_string(limits.maxDecodedBytes);
  return {};
}

std::optional<Texture2D> DecodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                   std::string& error) {
  png_image image{};
  // libpng requires the version to be set before the first call on the image.
  image.version = PNG_IMAGE_VERSION;
  // Frees libpng's state on every path out of here.
  const auto release = [](png_image* i) { png_image_free(i); };
  std::unique_ptr<png_image, decltype(release)> guard(&image, release);
  // This reads only the header, which gives the size to check before pixel memory is allocated.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("damaged PNG: ") + image.message;
    return std::nullopt;
  }
  if (std::string why = CheckSize(image.width, image.height, limits); !why.empty()) {
    error = std::move(why);
    return std::nullopt;
  }
  // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it; libpng
  // then converts other colour types to RGBA.
  image.format = PNG_FORMAT_RGBA;
  Texture2D texture;
  texture.width = static_cast<int>(image.width);
  texture.height = static_cast<int>(image.height);
  texture.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, and no background is needed because alpha is
  // kept.
  if (!png_image_finish_read(&image, nullptr, texture.pixels.data(), 0, nullptr)) {
    error = std::string("damaged PNG: ") + image.message;
    return std::nullopt;
  }
  return texture;
}

}  // namespace Engine::PictureCodecs
