/*
 * Turns picture bytes into RGBA pixels and back. Decode chooses the codec from the leading bytes,
 * so file names play no part, and passes the size limits on to it. Both encoders first check that
 * the pixel buffer fits the stated size, and return an empty vector on failure.
 */
#include "engine/assets/texture.h"

// stb only writes PNG here; pictures from outside are read by libpng and libjpeg-turbo.
#include <stb_image_write.h>

#include <algorithm>

#include "engine/assets/picture_codecs.h"

namespace Engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  // The size test comes first so that short input is not read past its end.
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb hands over its output through this callback; context is the vector being filled.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), begin, begin + size);
}

bool PixelsMatch(const Texture2D& t) {
  // The encoders read width * height * 4 bytes, so a shorter buffer would be overrun; 2 x 3 pixels
  // need 24.
  return t.width > 0 && t.height > 0 && t.pixels.size() == static_cast<size_t>(t.width) * t.height * 4;
}

}  // namespace

std::optional<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes, std::string* error,
                                           const PictureLimits& limits) {
  std::string why;
  std::optional<Texture2D> texture;
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
    texture = PictureCodecs::DecodePng(bytes, limits, why);
  } else if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) {
    texture = PictureCodecs::DecodeJpeg(bytes, limits, why);
  } else {
    why = "not a PNG or JPEG picture";
  }
  // The caller's string changes only on failure, and a null error is allowed.
  if (!texture && error) *error = std::move(why);
  return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (!PixelsMatch(*this)) return out;
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, pixels.data(), width * 4)) out.clear();
  return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<std::uint8_t> out;
  if (!PixelsMatch(*this)) return out;
  return PictureCodecs::EncodeJpeg(*this, quality);
}

}  // namespace Engine
