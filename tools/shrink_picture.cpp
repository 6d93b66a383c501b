// Scales PNG pictures down in place so their long side is at most a given
// size, for the documentation's gallery:
//   shrink_picture LONG_SIDE FILE.png ...
// A picture already that small is left as it is. Colours are averaged in
// linear light, as the eye sums them, so thin bright text stays bright.
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Larger than any screen the gallery is taken on: a bigger file is not one of ours.
constexpr int kMaxSide = 16384;

bool Shrink(const std::string& file, int longSide) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(file.c_str(), &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    std::cerr << "shrink_picture: " << file << " is not a picture it can read\n";
    return false;
  }
  if (std::max(w, h) <= longSide) return true;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4),
                                                         stbi_image_free);
  if (!pixels) {
    std::cerr << "shrink_picture: cannot read " << file << ": " << stbi_failure_reason() << "\n";
    return false;
  }
  const double scale = static_cast<double>(longSide) / std::max(w, h);
  const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
  std::vector<unsigned char> out(static_cast<size_t>(sw) * sh * 4);
  if (!stbir_resize_uint8_srgb(pixels.get(), w, h, 0, out.data(), sw, sh, 0, 4, 3, 0)) {
    std::cerr << "shrink_picture: cannot scale " << file << "\n";
    return false;
  }
  if (!stbi_write_png(file.c_str(), sw, sh, 4, out.data(), sw * 4)) {
    std::cerr << "shrink_picture: cannot write " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long longSide = argc >= 3 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc < 3 || !end || *end != '\0' || longSide < 16 || longSide > kMaxSide) {
    std::cerr << "usage: shrink_picture LONG_SIDE FILE.png ...\n";
    return 2;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = Shrink(argv[i], static_cast<int>(longSide)) && ok;
  return ok ? 0 : 1;
}
