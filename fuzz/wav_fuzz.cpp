// Sound files read from the assets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::ReadWav(std::span<const std::uint8_t>(data, size));
  return 0;
}
