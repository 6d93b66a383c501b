/*
 * Cuts table text into lines and a line into cells, each in one forward scan; lines are views that
 * need the caller's text to stay alive, while cells are copies.
 */
#include "framework/config/table_text.h"

namespace ZembraFramework {

std::vector<std::string_view> TableText::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Takes "\r\n" as one terminator: in "a\r\nb" end is 1 and start moves to 3. Blank lines stay
    // in the result, so indexes match line positions.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> TableText::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      // After a trailing comma start equals the line's size, and substr gives the last, empty
      // cell.
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace ZembraFramework
