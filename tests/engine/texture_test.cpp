/*
 * Checks PNG and JPEG encoding and decoding on small generated pictures, then on input that must
 * be refused. Decode returns an empty optional on failure and can also give a reason and take
 * limits on width, height and decoded bytes. Oversized pictures are imitated by rewriting the
 * header of a real 1 x 1 PNG, so no large file is needed.
 */
#include "engine/assets/texture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Four bytes per pixel, row by row. Pixel 1 is 255, 7, 0, 200. The bytes differ from each other,
// so swapped channels or a dropped fourth byte would show up in a round trip.
Texture2D Checker(int w, int h) {
  Texture2D t;
  t.width = w;
  t.height = h;
  for (int i = 0; i < w * h; ++i) {
    const std::uint8_t v = (i % 2) ? 255 : 0;
    t.pixels.insert(t.pixels.end(), {v, static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - v), 200});
  }
  return t;
}

TEST(Texture2D, PngRoundTripKeepsEveryPixel) {
  const Texture2D original = Checker(5, 3);
  const auto png = original.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  const auto decoded = Texture2D::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(Texture2D, JpegDecodesToTheSameSize) {
  const auto jpg = Checker(16, 8).EncodeToJPG();
  ASSERT_GE(jpg.size(), 3u);
  // 0xFF 0xD8 is the marker that starts a JPEG. The format is lossy, so only the size is compared
  // after decoding.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  const auto decoded = Texture2D::Decode(jpg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  EXPECT_EQ(decoded->pixels.size(), 16u * 8u * 4u);
}

TEST(Texture2D, RefusesWhatIsNotASoundPngOrJpeg) {
  // A PNG header announcing 60000 x 60000 pixels, with nothing behind it.
  std::vector<std::uint8_t> huge{0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                 0,    0xEA, 0x60, 0,   0,    0xEA, 0x60, 8,    6, 0, 0, 0,  0,   0,   0,   0};
  auto truncated = Checker(4, 4).EncodeToPNG();
  truncated.resize(truncated.size() / 2);
  const std::string bmp = "BM\x36\0\0\0\0\0\0\0\x36\0\0\0";
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"other format", std::vector<std::uint8_t>(bmp.begin(), bmp.end())},
      {"truncated png", truncated},
      {"absurd size", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Texture2D::Decode(c.bytes));
  }
}

// The highest byte goes first: 9000 is 0x2328 and becomes 00 00 23 28. The buffer must already
// reach to at + 4.
void PutBigEndian(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The bracket is all ones when the lowest bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A 1 x 1 PNG whose header (with a sound checksum) announces width x height pixels.
std::vector<std::uint8_t> PngAnnouncing(std::uint32_t width, std::uint32_t height) {
  auto png = Checker(1, 1).EncodeToPNG();
  // The 8-byte signature, the chunk length and "IHDR" put the width at 16 and the height at 20.
  // The checksum follows the 13 header bytes at 29 and covers both numbers, so it is written last.
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  PutBigEndian(png, 29, Crc32(&png[12], 17));  // over "IHDR" and its 13 bytes
  return png;
}

TEST(Texture2D, HostileFilesFailWithAReasonAndNoHugeAllocation) {
  // 8000 x 8000 at 4 bytes each gives the 256000000 in the message. The 2 x 2 header is within the
  // limits, but the data behind it holds a single pixel.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      // Overran the Huffman table of the previous decoder.
      {"9-byte jpeg", {0xff, 0xd8, 0xff, 0xc4, 0x1b, 0x2d, 0x00, 0xba, 0xba}, "damaged JPEG"},
      {"width above the limit", PngAnnouncing(9000, 1), "9000 x 1 pixels"},
      {"height above the limit", PngAnnouncing(1, 9000), "1 x 9000 pixels"},
      {"decoded bytes above the limit", PngAnnouncing(8000, 8000), "256000000 bytes"},
      {"png that lies about its size", PngAnnouncing(2, 2), "damaged PNG"},
      {"not a picture", {'G', 'I', 'F', '8', '9', 'a'}, "not a PNG or JPEG picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Texture2D::Decode(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Texture2D, LimitsAreTheCallersToSet) {
  const auto png = Checker(64, 32).EncodeToPNG();
  // The limits are inclusive. The picture needs 64 * 32 * 4 = 8192 bytes, so 8192 is enough and
  // 8191 is not.
  const struct {
    const char* name;
    PictureLimits limits;
    bool decodes;
  } cases[] = {
      {"defaults", {}, true},
      {"narrow", {63, 4096, 1 << 20}, false},
      {"low", {4096, 31, 1 << 20}, false},
      {"few bytes", {4096, 4096, 64 * 32 * 4 - 1}, false},
      {"exactly enough", {64, 32, 64 * 32 * 4}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Texture2D::Decode(png, &error, c.limits).has_value(), c.decodes) << error;
  }
}

TEST(Texture2D, EncodingAMismatchedBufferGivesNothing) {
  Texture2D t = Checker(2, 2);
  // Leaves 15 bytes where 2 x 2 pixels need 16.
  t.pixels.pop_back();
  EXPECT_TRUE(t.EncodeToPNG().empty());
  EXPECT_TRUE(t.EncodeToJPG().empty());
}

}  // namespace
}  // namespace Engine
