// Model files as an artist or a download might hand them over: glTF binaries under the default limits.
// An input that is not one is read as well as the JSON of a binary round a fixed buffer, so that
// mutations of the document reach the library's reading without first breaking the container's lengths.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/model.h"

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t word) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
}

std::vector<std::uint8_t> Framed(const std::uint8_t* json, std::size_t size) {
  constexpr std::uint32_t kBinBytes = 16384;
  const auto padded = static_cast<std::uint32_t>((size + 3) / 4 * 4);
  std::vector<std::uint8_t> out;
  out.reserve(28 + padded + kBinBytes);
  Put(out, 0x46546C67);
  Put(out, 2);
  Put(out, 28 + padded + kBinBytes);
  Put(out, padded);
  Put(out, 0x4E4F534A);
  out.insert(out.end(), json, json + size);
  out.resize(20 + padded, ' ');
  Put(out, kBinBytes);
  Put(out, 0x004E4942);
  // Small floats and small integers alike: positions, colours and indices all read as something sensible.
  for (std::uint32_t i = 0; i < kBinBytes / 4; ++i) {
    const float value = static_cast<float>(i % 23) * 0.125f;
    std::uint8_t word[4];
    std::memcpy(word, &value, 4);
    if (i % 2) std::memcpy(word, &i, 4);
    out.insert(out.end(), word, word + 4);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Model model;
  std::string error;
  Engine::ReadModel(std::span<const std::uint8_t>(data, size), model, error);
  if (size < 4 || std::memcmp(data, "glTF", 4) != 0) {
    if (size > (1u << 20)) return 0;
    Engine::ReadModel(Framed(data, size), model, error);
  }
  return 0;
}
