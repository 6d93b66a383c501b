/*
 * Reads table cells as floats, doubles and bools, and gives none unless the whole trimmed cell is
 * such a value. ReadFloating checks how the number begins and leaves the rest to std::from_chars,
 * which does not depend on the locale. ParseValue and Convert build on these readers and decide
 * what an unreadable cell means.
 */
#include "framework/config/cell_text.h"

#include <cmath>

namespace ZembraFramework {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

template <class T>
std::optional<T> ReadFloating(std::string_view cell) {
  std::string_view text = CellText::Trim(cell);
  // from_chars accepts no leading plus, so one is dropped. "+5" reads as 5, while "+-5" keeps its
  // plus and is rejected below.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  // Digits or a point must come first (after a minus): no "inf", "nan" or hexadecimal.
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first >= text.size() || !(text[first] == '.' || (text[first] >= '0' && text[first] <= '9'))) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The end check rejects trailing text: "12abc" stops after two characters and "0x1F" after the
  // zero. "1e999" fails as out of range.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only text is folded, so the second argument must already be lower case.
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

// The result is a view into the caller's characters and must not outlive them. A cell of only
// white space becomes empty.
std::string_view CellText::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<float> CellText::ReadFloat(std::string_view cell) { return ReadFloating<float>(cell); }

std::optional<double> CellText::ReadDouble(std::string_view cell) { return ReadFloating<double>(cell); }

std::optional<bool> CellText::ReadBool(std::string_view cell) {
  const std::string_view text = Trim(cell);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace ZembraFramework
