/*
 * Loads the privacy policy and the three agreement pages into memory as byte strings. Load takes
 * the whole set from one source: with a folder, ReadFile throws at the first file it cannot open
 * and nothing built in fills the gap. Without one, the policy is a constant and DrawPage makes the
 * pages.
 */
#include "tools/backend/documents.h"

#include <stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Backend {
namespace {

constexpr const char* BuiltInPolicy =
    "Privacy policy (local test copy)\n\n"
    "This text is served by the local backend stand-in so that the consent dialog has something to show.\n"
    "The game keeps a random player identifier, the values it stores and the events it reports.\n";

// Binary mode keeps the JPEG bytes unchanged. An empty file gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the document " + path.string());
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A page of the given shade with a darker band per page number, so the three differ.
std::string DrawPage(int number) {
  constexpr int width = 320;
  constexpr int height = 480;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Page 1 has its band in rows 40 to 79 on shade 220, page 3 in rows 120 to 159 on shade 200.
      const bool band = y / 40 == number;
      const std::uint8_t shade = band ? 96 : static_cast<std::uint8_t>(230 - number * 10);
      for (int c = 0; c < 3; ++c) pixels[static_cast<std::size_t>((y * width + x) * 3 + c)] = shade;
    }
  std::string jpeg;
  // The encoder hands over its output in pieces, so the callback appends each one to the string.
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &jpeg, width, height, 3, pixels.data(), 85);
  return jpeg;
}

}  // namespace

Documents Documents::Load(const std::optional<std::filesystem::path>& folder) {
  Documents documents;
  if (folder) {
    documents.privacyPolicy = ReadFile(*folder / "privacypolicy.txt");
    for (int n = 1; n <= 3; ++n)
      documents.agreements[static_cast<std::size_t>(n - 1)] =
          ReadFile(*folder / ("agreement_" + std::to_string(n) + ".jpg"));
    return documents;
  }
  documents.privacyPolicy = BuiltInPolicy;
  for (int n = 1; n <= 3; ++n) documents.agreements[static_cast<std::size_t>(n - 1)] = DrawPage(n);
  return documents;
}

}  // namespace Backend
