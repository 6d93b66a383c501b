#include "engine/assets/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace Engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool IsPngOrJpeg(std::span<const std::uint8_t> bytes) {
  return StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}) || StartsWith(bytes, {0xFF, 0xD8, 0xFF});
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), begin, begin + size);
}

bool PixelsMatch(const Texture2D& t) {
  return t.width > 0 && t.height > 0 && t.pixels.size() == static_cast<size_t>(t.width) * t.height * 4;
}

}  // namespace

std::optional<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes) {
  if (!IsPngOrJpeg(bytes) || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is read first so a tiny file cannot make us allocate gigabytes.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) return std::nullopt;
  if (w <= 0 || h <= 0 || std::int64_t{w} * h > kMaxPixels) return std::nullopt;
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!decoded) return std::nullopt;
  Texture2D texture;
  texture.width = w;
  texture.height = h;
  texture.pixels.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
  stbi_image_free(decoded);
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
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, pixels.data(), quality)) out.clear();
  return out;
}

}  // namespace Engine
