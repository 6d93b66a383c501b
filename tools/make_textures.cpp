// Writes the game's placeholder textures as PNG files, so the repository holds
// no binary pictures. Run by the build:
//   make_textures OUT_DIR
// writes OUT_DIR/Textures/Grass.png (speckled green) and Water.png (blue with
// ripples that tile, so a scrolling offset flows).
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kSize = 128;

// A small repeatable hash, so the same build writes the same pixels.
float Noise(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }

template <class Shade>
bool Write(const std::filesystem::path& file, Shade shade) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float r = 0, g = 0, b = 0;
      shade(x, y, r, g, b);
      std::uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = Byte(r);
      p[1] = Byte(g);
      p[2] = Byte(b);
      p[3] = 255;
    }
  std::filesystem::create_directories(file.parent_path());
  return stbi_write_png(file.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_textures OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const bool grass = Write(out / "Textures" / "Grass.png", [](int x, int y, float& r, float& g, float& b) {
    const float n = Noise(x, y) * 0.6f + Noise(x / 4, y / 4) * 0.4f;
    r = 0.30f + 0.10f * n;
    g = 0.62f + 0.16f * n;
    b = 0.22f + 0.06f * n;
  });
  const bool water = Write(out / "Textures" / "Water.png", [&](int x, int y, float& r, float& g, float& b) {
    const float ripple = 0.5f + 0.25f * std::sin(kTau * (x / float(kSize) * 2 + y / float(kSize))) +
                         0.25f * std::sin(kTau * (y / float(kSize) * 3));
    r = 0.16f + 0.10f * ripple;
    g = 0.45f + 0.12f * ripple;
    b = 0.78f + 0.12f * ripple;
  });
  if (!grass || !water) {
    std::cerr << "make_textures: cannot write below " << out << "\n";
    return 1;
  }
  return 0;
}
