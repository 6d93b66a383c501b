// Writes the SDK's placeholder age-rating marks as PNG files, so the
// repository holds no binary pictures. Run by the build:
//   make_age_marks OUT_DIR AGE ...
// writes OUT_DIR/SDKTextures/Age/age<AGE>.png for each: a rounded badge in the
// rating's colour with "<AGE>+" in white.
#include <stb/stb_image_write.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 124;
constexpr int kCorner = 16;
constexpr int kBorder = 5;
// Glyph cells are 3 × 5 bits, drawn kScale pixels to a bit.
constexpr int kScale = 6;

struct Rgb {
  std::uint8_t r, g, b;
};

// The usual colours of the marks: green for the youngest, blue, then amber.
Rgb ColourOf(int age) {
  if (age <= 8) return {64, 160, 72};
  if (age <= 12) return {40, 110, 200};
  return {232, 160, 32};
}

// Rows from the top, the high bit of each row at the left.
const std::array<std::array<std::uint8_t, 5>, 11> kGlyphs{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {0, 2, 7, 2, 0},  // +
}};

bool InsideRoundedBox(int x, int y, int inset) {
  const int left = inset, top = inset, right = kWidth - 1 - inset, bottom = kHeight - 1 - inset;
  const int corner = kCorner - inset;
  if (x < left || x > right || y < top || y > bottom) return false;
  const int cx = x < left + corner ? left + corner : x > right - corner ? right - corner : x;
  const int cy = y < top + corner ? top + corner : y > bottom - corner ? bottom - corner : y;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= corner * corner;
}

bool WriteMark(const std::filesystem::path& file, int age) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  auto put = [&](int x, int y, Rgb c) {
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  };
  const Rgb white{255, 255, 255};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (InsideRoundedBox(x, y, 0)) put(x, y, InsideRoundedBox(x, y, kBorder) ? ColourOf(age) : white);

  std::vector<int> glyphs;
  for (char c : std::to_string(age)) glyphs.push_back(c - '0');
  glyphs.push_back(10);
  const int advance = 4 * kScale;
  const int textWidth = static_cast<int>(glyphs.size()) * advance - kScale;
  int left = (kWidth - textWidth) / 2;
  const int top = (kHeight - 5 * kScale) / 2;
  for (int glyph : glyphs) {
    for (int row = 0; row < 5; ++row)
      for (int bit = 0; bit < 3; ++bit)
        if (kGlyphs[glyph][row] & (4 >> bit))
          for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx) put(left + bit * kScale + dx, top + row * kScale + dy, white);
    left += advance;
  }
  std::filesystem::create_directories(file.parent_path());
  return stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_age_marks OUT_DIR AGE ...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long age = std::strtol(argv[i], &end, 10);
    // Two digits and the plus sign fit the badge.
    if (*end != '\0' || age < 1 || age > 99) {
      std::cerr << "make_age_marks: not an age: " << argv[i] << "\n";
      return 2;
    }
    if (!WriteMark(out / "SDKTextures" / "Age" / ("age" + std::to_string(age) + ".png"), static_cast<int>(age))) {
      std::cerr << "make_age_marks: cannot write below " << out << "\n";
      return 1;
    }
  }
  return 0;
}
