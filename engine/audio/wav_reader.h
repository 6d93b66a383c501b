#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded PCM: interleaved samples in [-1, 1].
struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<float> samples;

  int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

struct WavReadResult {
  std::optional<WavData> data;
  // Why the bytes are not a WAV file we can play; empty on success.
  std::string error;
};

// Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float,
// 1 to 8 channels. Every size and offset is checked against the bytes: a
// malformed file gives an error, never a read out of bounds.
WavReadResult ReadWav(std::span<const std::uint8_t> bytes);

}  // namespace Engine
