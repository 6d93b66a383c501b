/*
 * Decodes WAV bytes to float samples in one pass over the file's chunks. ReadWav checks the RIFF
 * header, then steps from chunk to chunk: a format chunk is checked and remembered, the first data
 * chunk is converted with it and ends the read, and others are skipped. The format must therefore
 * come before the data. The small byte readers do no bounds checks of their own; ReadWav tests
 * sizes before it calls them.
 */
#include "engine/audio/wav_reader.h"

#include <cstring>

namespace Engine {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

// Little-endian, whatever the host's byte order: the bytes 44 AC 00 00 read as 0xAC44, which is
// 44100. The caller makes sure that four bytes are there.
std::uint32_t U32(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(std::span<const std::uint8_t> b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

struct Format {
  int code = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

WavReadResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }

// Returns an empty string when the format can be decoded. What passes here also has a nonzero
// blockAlign, which ReadWav divides by.
std::string CheckFormat(const Format& f) {
  if (f.code != kFormatPcm && f.code != kFormatFloat) return "unsupported sample format " + std::to_string(f.code);
  if (f.channels < 1 || f.channels > kMaxChannels) return "unsupported channel count " + std::to_string(f.channels);
  // A rate too large for int has turned negative in the cast and is caught by the lower bound.
  if (f.sampleRate < 1 || f.sampleRate > kMaxSampleRate) return "bad sample rate " + std::to_string(f.sampleRate);
  const bool intBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
  if (f.code == kFormatPcm ? !intBits : f.bits != 32) return "unsupported sample size " + std::to_string(f.bits);
  // For example, 16-bit stereo must have blocks of 2 * 2 = 4 bytes.
  if (f.blockAlign != f.channels * (f.bits / 8)) return "block size does not match the format";
  return {};
}

float Sample(std::span<const std::uint8_t> b, size_t at, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1, and 255 becomes 127/128.
      return (static_cast<int>(b[at]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(b, at)) / 32768.0f;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16);
      // Extends the sign from bit 23: 0x800000 becomes -8388608, and so -1.0.
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0f;
    }
    default: {
      const std::uint32_t raw = U32(b, at);
      if (f.code == kFormatFloat) {
        float v;
        std::memcpy(&v, &raw, sizeof v);
        return v;
      }
      // Divided as double, since a float cannot hold all 32-bit integers exactly; it is rounded
      // once, at the end.
      return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
    }
  }
}

}  // namespace

WavReadResult ReadWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return Fail("not a RIFF WAVE file");
  std::optional<Format> format;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition keeps body within the
    // file; adding a huge size to body might.
    if (size > bytes.size() - body) return Fail("a chunk runs past the end of the file");
    if (Tag(bytes, at, "fmt ")) {
      // The fields read below reach up to byte 15 of the chunk.
      if (size < 16) return Fail("format chunk too short");
      Format f{U16(bytes, body), U16(bytes, body + 2), static_cast<int>(U32(bytes, body + 4)), U16(bytes, body + 12),
               U16(bytes, body + 14)};
      // The extensible header carries the real format code in its sub-format.
      if (f.code == kFormatExtensible && size >= 40) f.code = U16(bytes, body + 24);
      if (std::string why = CheckFormat(f); !why.empty()) return Fail(why);
      format = f;
    } else if (Tag(bytes, at, "data")) {
      if (!format) return Fail("data chunk before the format chunk");
      if (size % format->blockAlign != 0) return Fail("data size is not a whole number of frames");
      WavData data{format->channels, format->sampleRate, format->bits, {}};
      const size_t step = format->bits / 8;
      data.samples.reserve(size / step);
      // The size is a whole number of frames, so the last step ends exactly at the chunk's end.
      // With 16-bit stereo, 8 bytes give 4 samples, or 2 frames.
      for (size_t p = body; p < body + size; p += step) data.samples.push_back(Sample(bytes, p, *format));
      return {std::move(data), {}};
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
  }
  return Fail(format ? "no data chunk" : "no format chunk");
}

}  // namespace Engine
