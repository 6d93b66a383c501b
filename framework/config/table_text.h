#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ZembraFramework {

// The framework's comma-separated table text: no quoting, so a comma always separates cells.
class TableText {
 public:
  TableText() = delete;

  // Lines ending with a line feed, a carriage return or both; a final terminator adds no empty line.
  static std::vector<std::string_view> Lines(std::string_view text);
  // Cells at every ",", keeping empty ones; an empty line is one empty cell.
  static std::vector<std::string> SplitCells(std::string_view line);
};

}  // namespace ZembraFramework
