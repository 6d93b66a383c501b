// Writes the game's placeholder textures as PNG files, so the repository holds
// no binary pictures. Run by the build:
//   make_textures OUT_DIR
// writes OUT_DIR/Textures/Grass.png (speckled green) and Water.png (blue with
// ripples that tile, so a scrolling offset flows), EaterIcon.png (a shaded
// ball on a clear ground, for the skin shop), and Disc.png and Ring.png (the joystick).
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
      float r = 0, g = 0, b = 0, a = 1;
      shade(x, y, r, g, b, a);
      std::uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = Byte(r);
      p[1] = Byte(g);
      p[2] = Byte(b);
      p[3] = Byte(a);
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
  const bool grass = Write(out / "Textures" / "Grass.png", [](int x, int y, float& r, float& g, float& b, float&) {
    const float n = Noise(x, y) * 0.6f + Noise(x / 4, y / 4) * 0.4f;
    r = 0.30f + 0.10f * n;
    g = 0.62f + 0.16f * n;
    b = 0.22f + 0.06f * n;
  });
  const bool water = Write(out / "Textures" / "Water.png", [&](int x, int y, float& r, float& g, float& b, float&) {
    const float ripple = 0.5f + 0.25f * std::sin(kTau * (x / float(kSize) * 2 + y / float(kSize))) +
                         0.25f * std::sin(kTau * (y / float(kSize) * 3));
    r = 0.16f + 0.10f * ripple;
    g = 0.45f + 0.12f * ripple;
    b = 0.78f + 0.12f * ripple;
  });
  // The eater as the shop shows it: a lit white ball on a clear ground, tinted by each skin's colour.
  const bool eater =
      Write(out / "Textures" / "EaterIcon.png", [](int x, int y, float& r, float& g, float& b, float& a) {
        const float half = kSize * 0.5f;
        const float dx = (x + 0.5f - half) / (half - 2), dy = (y + 0.5f - half) / (half - 2);
        const float d2 = dx * dx + dy * dy;
        a = std::fmin(std::fmax((1 - std::sqrt(d2)) * (half - 2), 0.0f), 1.0f);  // one pixel of soft edge
        // Light from the upper left (rows run downwards), a little shade at the rim.
        const float dz = std::sqrt(std::fmax(1 - d2, 0.0f));
        const float light = std::fmax(0.0f, (-dx - dy + dz * 1.4f) / 2.0f);
        r = g = b = 0.55f + 0.45f * std::fmin(light, 1.0f);
      });
  // The joystick: a flat disc for the knob and a ring for the base, white, so the scene tints them.
  const auto round = [](int x, int y, float inner) {
    const float half = kSize * 0.5f;
    const float d = std::hypot(x + 0.5f - half, y + 0.5f - half);
    const float outside = std::fmin(std::fmax(half - 1 - d, 0.0f), 1.0f);
    const float hole = inner > 0 ? std::fmin(std::fmax(d - inner * half, 0.0f), 1.0f) : 1.0f;
    return outside * hole;
  };
  const bool disc = Write(out / "Textures" / "Disc.png", [&](int x, int y, float& r, float& g, float& b, float& a) {
    r = g = b = 1;
    a = round(x, y, 0);
  });
  const bool ring = Write(out / "Textures" / "Ring.png", [&](int x, int y, float& r, float& g, float& b, float& a) {
    r = g = b = 1;
    a = round(x, y, 0.8f);
  });
  if (!grass || !water || !eater || !disc || !ring) {
    std::cerr << "make_textures: cannot write below " << out << "\n";
    return 1;
  }
  return 0;
}
