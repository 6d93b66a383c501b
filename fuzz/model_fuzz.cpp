// Model files as an artist or a download might hand them over: glTF binaries under the default limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Model model;
  std::string error;
  Engine::ReadModel(std::span<const std::uint8_t>(data, size), model, error);
  return 0;
}
