/*
 * Builds WAV files byte by byte in memory, passes them to ReadWav and checks the decoded samples
 * or the error text. Each chunk helper returns a chunk with its header, and Riff joins the chunks
 * in the order given, so a test can leave out, reorder or misdeclare a chunk. The helpers check
 * nothing themselves.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV files need: 8000 in four bytes is 40 1F 00 00. n may be at
// most 4, since a shift by 32 bits is undefined.
void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The cases fill these fields by position, so their order matters.
struct Fmt {
  int code = 1;
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  int blockAlign = -1;  // -1: consistent with the rest
};

Bytes FmtChunk(const Fmt& f, std::uint32_t size = 16) {
  Bytes b;
  Tag(b, "fmt ");
  Put(b, size, 4);
  // Only a negative value is derived, so a case can ask for 0. Stereo at 24 bits gives 2 * 24 / 8
  // = 6.
  const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
  Put(b, f.code, 2);
  Put(b, f.channels, 2);
  Put(b, f.rate, 4);
  Put(b, f.rate * align, 4);
  Put(b, align, 2);
  Put(b, f.bits, 2);
  // A size above 16 is padded with zeros. A smaller one changes only the declared size, and all
  // sixteen bytes stay.
  b.resize(b.size() + (size > 16 ? size - 16 : 0));
  return b;
}

Bytes DataChunk(const Bytes& samples, std::uint32_t declared = UINT32_MAX) {
  Bytes b;
  Tag(b, "data");
  Put(b, declared == UINT32_MAX ? samples.size() : declared, 4);
  b.insert(b.end(), samples.begin(), samples.end());
  return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  Tag(body, "WAVE");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  Tag(b, "RIFF");
  // The size counts the WAVE tag and the chunks, not the eight bytes before them.
  Put(b, body.size(), 4);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

TEST(WavReader, DecodesEachSampleFormatToUnitFloats) {
  struct Case {
    const char* name;
    Fmt fmt;
    Bytes samples;
    std::vector<float> expected;
  };
  // 8-bit samples are unsigned around 0x80, so 0xFF gives (255 - 128) / 128. Wider integers are
  // signed: 00 40 is 0x4000, and 16384 / 32768 = 0.5. These values are exact in binary, which
  // allows the comparison without a tolerance.
  const std::vector<Case> cases = {
      {"8-bit", {1, 1, 8000, 8}, {0x80, 0xFF, 0x00}, {0.0f, 127 / 128.0f, -1.0f}},
      {"16-bit", {1, 1, 8000, 16}, {0x00, 0x40, 0x00, 0x80}, {0.5f, -1.0f}},
      {"24-bit stereo", {1, 2, 8000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
      {"32-bit int", {1, 1, 8000, 32}, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
      {"32-bit float", {3, 1, 8000, 32}, {0x00, 0x00, 0x00, 0x3F}, {0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A chunk the reader does not know (odd size, padded) comes first.
    Bytes list;
    Tag(list, "LIST");
    // The declared size leaves out the pad byte. A reader that skipped three bytes would look for
    // the next header one byte too early.
    Put(list, 3, 4);
    list.insert(list.end(), {1, 2, 3, 0});
    WavReadResult r = ReadWav(Riff({list, FmtChunk(c.fmt), DataChunk(c.samples)}));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->channels, c.fmt.channels);
    EXPECT_EQ(r.data->sampleRate, 8000);
    EXPECT_EQ(r.data->samples, c.expected);
  }
}

TEST(WavReader, MalformedFilesGiveAnErrorNotACrash) {
  const Fmt ok;
  const Bytes two = {0, 0, 0, 0};
  Bytes truncated = Riff({FmtChunk(ok), DataChunk(two)});
  // One of the four declared sample bytes is left.
  truncated.resize(truncated.size() - 3);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // Some cases pass a block size to get past the derived one: 12 bits would give 12 / 8 = 1 in
  // integer division. The huge size would wrap a 32-bit sum of offset and size. The partial frame
  // has two bytes where a stereo 16-bit frame needs four.
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"other container", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE file"},
      {"chunk past the end", truncated, "runs past the end"},
      {"huge chunk size", Riff({FmtChunk(ok), DataChunk(two, 0xFFFFFFF0u)}), "runs past the end"},
      {"short format", Riff({FmtChunk(ok, 8)}), "format chunk too short"},
      {"compressed", Riff({FmtChunk({2, 1, 8000, 4}), DataChunk(two)}), "unsupported sample format 2"},
      {"no channels", Riff({FmtChunk({1, 0, 8000, 16, 0}), DataChunk(two)}), "unsupported channel count 0"},
      {"zero rate", Riff({FmtChunk({1, 1, 0, 16}), DataChunk(two)}), "bad sample rate 0"},
      {"odd sample size", Riff({FmtChunk({1, 1, 8000, 12, 2}), DataChunk(two)}), "unsupported sample size 12"},
      {"block size", Riff({FmtChunk({1, 1, 8000, 16, 4}), DataChunk(two)}), "block size"},
      {"data first", Riff({DataChunk(two), FmtChunk(ok)}), "data chunk before the format chunk"},
      {"partial frame", Riff({FmtChunk({1, 2, 8000, 16}), DataChunk({0, 0})}), "whole number of frames"},
      {"no data", Riff({FmtChunk(ok)}), "no data chunk"},
      {"no format", Riff({}), "no format chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WavReadResult r = ReadWav(c.bytes);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace Engine
