/*
 * Estimates text sizes without a font: each line is decoded into code points, each code point adds
 * a fixed share of an em, and the sum is scaled by the font size.
 */
#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <cstdint>

namespace Engine::TextMetrics {
namespace {

// Decodes one code point at i and advances i; a byte that starts no valid sequence gives '?'.
std::uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE4 >> 4 is 0xE, so 3 bytes. Zero marks a byte that
  // cannot start a sequence.
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length <= 1 || i + length > s.size()) {
    ++i;
    return b0 < 0x80 ? b0 : '?';
  }
  // Keeps the lead byte's payload bits: E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
  std::uint32_t cp = b0 & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return '?';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

bool IsWide(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float LineWidth(std::string_view line, int fontSize) {
  float ems = 0;
  for (size_t i = 0; i < line.size();) {
    const std::uint32_t cp = NextCodePoint(line, i);
    ems += cp < 0x80 ? 0.5f : IsWide(cp) ? 1.0f : 0.6f;
  }
  // A negative font size counts as 0, so a width is never negative.
  return ems * static_cast<float>(std::max(0, fontSize));
}

float Width(std::string_view text, int fontSize) {
  float widest = 0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    widest =
        std::max(widest, LineWidth(text.substr(start, end == std::string_view::npos ? end : end - start), fontSize));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return widest;
}

int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::string StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // In "a<<b>" the first "<" meets another before the ">", so it stays and the result is "a<";
      // "<>" stays too.
      const size_t close = text.find('>', i + 1);
      // Only a well-formed tag name counts as markup; a lone "<" is text.
      if (close != std::string_view::npos && close > i + 1 && text.find('<', i + 1) > close) {
        // The loop's own increment then steps past the ">".
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace Engine::TextMetrics
