/*
 * Splits the text at its first x and accepts it only if both halves pass the same strict number
 * check.
 */
#include "app/play/window_size.h"

#include <charconv>

namespace Play {
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  // from_chars stops at the first character that is no digit, so the end is compared too: "720p"
  // fails. Overflow comes back as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinSide || value > kMaxSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = Side(text.substr(0, x));
  // A second x stays in this half: "1280x720x2" leaves "720x2", which is refused.
  const auto height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

}  // namespace Play
