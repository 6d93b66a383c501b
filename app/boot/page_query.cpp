/*
 * Splits the search string at each '&', then each pair at its first '=', matching text without
 * percent-decoding; a repeated key's last value wins, even a bad seed that clears a good one.
 */
#include "app/boot/page_query.h"

#include <charconv>
#include <string_view>

namespace Boot {
namespace {

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "7x" stops before the end and 4294967296 is out of range, so both give no seed.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

PageQuery ParsePageQuery(std::string_view search) {
  PageQuery query;
  if (!search.empty() && search.front() == '?') search.remove_prefix(1);
  while (!search.empty()) {
    const size_t amp = search.find('&');
    const std::string_view pair = search.substr(0, amp);
    search = amp == std::string_view::npos ? std::string_view() : search.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (key == "seed") query.seed = ParseSeed(value);
    // A bare "hold" counts as true.
    if (key == "hold") query.hold = value.empty() || value == "1" || value == "true";
  }
  return query;
}

}  // namespace Boot
