// Pictures as downloaded: PNG and JPEG decoding under the default limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  Engine::Texture2D::Decode(std::span<const std::uint8_t>(data, size), &error);
  return 0;
}
