// Writes the game's UI kit as PNG pictures with their sprite files, so the
// repository holds no binary pictures. Run by the build:
//   make_ui_kit OUT_DIR
// writes below OUT_DIR/Textures/UI and OUT_DIR/Sprites/UI: a rounded panel and
// a rounded button (with a pressed look) drawn white so an image's colour
// tints them, each with the border that nine-slicing keeps, and icons (coin,
// gear, play, video, lock, tick). Shapes are signed distances, so every edge
// is smoothed over one pixel.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Distances in pixels: negative inside.
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float radius) { return std::hypot(x, y) - radius; }
// A stroke of half width w from (ax, ay) to (bx, by), round at its ends.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - w;
}
// A triangle by its corners (any winding), exact enough near its edges.
float Triangle(float x, float y, const float (&c)[6]) {
  float d = -1e9f;
  const float cx = (c[0] + c[2] + c[4]) / 3, cy = (c[1] + c[3] + c[5]) / 3;
  for (int i = 0; i < 3; ++i) {
    const float ax = c[i * 2], ay = c[i * 2 + 1], bx = c[(i * 2 + 2) % 6], by = c[(i * 2 + 3) % 6];
    float nx = by - ay, ny = ax - bx;
    const float len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    if ((cx - ax) * nx + (cy - ay) * ny > 0) nx = -nx, ny = -ny;  // outwards
    d = std::max(d, (x - ax) * nx + (y - ay) * ny);
  }
  return d;
}
// Coverage of a shape at a distance, one pixel of smooth edge.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints `over` onto `under` by its alpha.
Rgba Over(Rgba under, Rgba over) {
  const float a = over.a + under.a * (1 - over.a);
  if (a <= 0) return {};
  auto mix = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a};
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// x and y are the pixel's centre, measured from the picture's centre, y up.
using Shader = std::function<Rgba(float x, float y)>;

struct Piece {
  std::string name;
  int size;
  float border[4];  // left, bottom, right, top
  Shader shade;
};

bool Write(const std::filesystem::path& out, const Piece& piece) {
  const int n = piece.size;
  std::vector<std::uint8_t> pixels(static_cast<size_t>(n) * n * 4);
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      const float x = column + 0.5f - n * 0.5f, y = n * 0.5f - (row + 0.5f);
      const Rgba c = piece.shade(x, y);
      std::uint8_t* p = &pixels[(static_cast<size_t>(row) * n + column) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  const std::filesystem::path picture = out / "Textures" / "UI" / (piece.name + ".png");
  const std::filesystem::path sprite = out / "Sprites" / "UI" / (piece.name + ".sprite");
  std::filesystem::create_directories(picture.parent_path());
  std::filesystem::create_directories(sprite.parent_path());
  if (!stbi_write_png(picture.c_str(), n, n, 4, pixels.data(), n * 4)) return false;
  std::ofstream file(sprite);
  file << "{\"size\": [" << n << ", " << n << "], \"texture\": \"Textures/UI/" << piece.name << "\"";
  if (piece.border[0] + piece.border[1] + piece.border[2] + piece.border[3] > 0)
    file << ", \"border\": [" << piece.border[0] << ", " << piece.border[1] << ", " << piece.border[2] << ", "
         << piece.border[3] << "]";
  file << "}\n";
  return static_cast<bool>(file);
}

Rgba Grey(float v, float a) { return {v, v, v, a}; }

// A rounded card: white, a faint darker rim so it reads on a light ground too.
Rgba Panel(float x, float y) {
  const float d = RoundedBox(x, y, 46, 46, 26);
  Rgba c = Grey(0.86f, Cover(d));
  return Over(c, Grey(1, Cover(d + 2.5f)));
}

// A raised button: a white face on a darker lip below it (the lip's height
// is how far the face travels when pressed), a soft highlight at the top.
constexpr float kLip = 8;
Rgba Button(float x, float y, bool pressed) {
  const float travel = pressed ? kLip - 2 : 0;
  const Rgba lip = Grey(0.62f, Cover(RoundedBox(x, y + kLip / 2 - 2, 46, 44 - kLip / 2, 24)));
  const float faceD = RoundedBox(x, y - kLip / 2 + travel, 46, 46 - kLip / 2 - 2, 24);
  const float shine = pressed ? 0.88f : 1.0f;
  Rgba c = Over(lip, Grey(shine, Cover(faceD)));
  // The upper part a little lighter than the lower: the face bulges towards the light.
  const float gloss = std::clamp((y - travel) / 46.0f, 0.0f, 1.0f) * 0.08f;
  if (faceD < 0) c.r = c.g = c.b = std::min(1.0f, c.r + gloss);
  return c;
}

Rgba Coin(float x, float y) {
  const Rgba rim{0.85f, 0.55f, 0.05f, Cover(Circle(x, y, 56))};
  const Rgba face{1.0f, 0.78f, 0.12f, Cover(Circle(x, y, 47))};
  const Rgba ring{0.9f, 0.6f, 0.05f, Cover(std::fabs(Circle(x, y, 34)) - 3)};
  const Rgba shine{1, 0.95f, 0.7f, 0.8f * Cover(Segment(x, y, -30, 14, -14, 32, 5))};
  return Over(Over(Over(rim, face), ring), shine);
}

Rgba Gear(float x, float y) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  float d = Circle(x, y, 40);
  for (int i = 0; i < 8; ++i) {
    const float a = kTau * i / 8, c = std::cos(a), s = std::sin(a);
    d = std::min(d, RoundedBox(x * c + y * s - 44, -x * s + y * c, 12, 10, 3));
  }
  d = std::max(d, -Circle(x, y, 17));  // the axle's hole
  return Grey(1, Cover(d));
}

Rgba Play(float x, float y) {
  const float corners[6] = {-26, 38, -26, -38, 40, 0};
  return Grey(1, Cover(Triangle(x, y, corners) - 4));
}

Rgba Video(float x, float y) {
  const float body = RoundedBox(x + 12, y, 36, 28, 10);
  const float lens[6] = {26, 0, 54, 24, 54, -24};
  return Grey(1, Cover(std::min(body, Triangle(x, y, lens) - 2)));
}

Rgba Lock(float x, float y) {
  const float body = RoundedBox(x, y + 18, 40, 30, 8);
  // The shackle: an arch above the body.
  const float arch = y > 14 ? std::fabs(Circle(x, y - 14, 24)) - 7 : 1e9f;
  const float legs = std::min(Segment(x, y, -24, 14, -24, 0, 7), Segment(x, y, 24, 14, 24, 0, 7));
  const float shape = std::min(body, std::min(arch, legs));
  const float keyhole = std::min(Circle(x, y + 12, 7), Segment(x, y, 0, -20, 0, -32, 3.5f));
  return Grey(1, Cover(std::max(shape, -keyhole)));
}

Rgba Tick(float x, float y) {
  const float d = std::min(Segment(x, y, -36, 2, -10, -26, 9), Segment(x, y, -10, -26, 38, 28, 9));
  return Grey(1, Cover(d));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_ui_kit OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::vector<Piece> kit = {
      {"Panel", 96, {32, 32, 32, 32}, Panel},
      {"Button", 96, {30, 34, 30, 30}, [](float x, float y) { return Button(x, y, false); }},
      {"ButtonPressed", 96, {30, 34, 30, 30}, [](float x, float y) { return Button(x, y, true); }},
      {"IconCoin", 128, {}, Coin},
      {"IconGear", 128, {}, Gear},
      {"IconPlay", 128, {}, Play},
      {"IconVideo", 128, {}, Video},
      {"IconLock", 128, {}, Lock},
      {"IconTick", 128, {}, Tick},
  };
  for (const Piece& piece : kit)
    if (!Write(out, piece)) {
      std::cerr << "make_ui_kit: cannot write " << piece.name << " below " << out << "\n";
      return 1;
    }
  return 0;
}
