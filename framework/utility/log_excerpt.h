#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ZembraFramework::Utility {

// Outside text (a reply body, an error page) as it goes into a log line: a
// 50 MB body would otherwise become one 50 MB line. Text up to
// LogExcerptBytes comes back unchanged; longer text keeps its first
// LogExcerptBytes bytes, cut before a UTF-8 sequence rather than inside it,
// followed by "... (N more bytes)".
inline constexpr std::size_t LogExcerptBytes = 4096;

std::string LogExcerpt(std::string_view text);

}  // namespace ZembraFramework::Utility
