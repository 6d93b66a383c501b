#include <gtest/gtest.h>

#include "engine/assets/texture.h"

namespace Engine {
namespace {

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
  std::vector<std::uint8_t> huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0,    0,   0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0, 0, 0, 0, 0};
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

TEST(Texture2D, EncodingAMismatchedBufferGivesNothing) {
  Texture2D t = Checker(2, 2);
  t.pixels.pop_back();
  EXPECT_TRUE(t.EncodeToPNG().empty());
  EXPECT_TRUE(t.EncodeToJPG().empty());
}

}  // namespace
}  // namespace Engine
