// Configuration tables: lines, cells and every cell conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/config/cell_text.h"
#include "framework/config/config_parse_error.h"
#include "framework/config/config_reader.h"
#include "framework/config/table_text.h"

using namespace ZembraFramework;

// Splits the input into lines and cells and runs each cell through the readers, discarding the
// results, since only crashes and unexpected exceptions matter. The plain readers stand outside
// the try block, so an exception from them ends the run, while Convert may reject a cell with
// ConfigParseError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = TableText::Lines(text);
  for (const std::string_view line : lines) {
    for (const std::string& cell : TableText::SplitCells(line)) {
      CellText::ReadInteger<std::int32_t>(cell);
      CellText::ReadInteger<std::int64_t>(cell);
      CellText::ReadFloat(cell);
      CellText::ReadDouble(cell);
      CellText::ReadBool(cell);
      try {
        CellText::Convert<std::int32_t>(cell);
      } catch (const ConfigParseError&) {
      }
    }
  }
  // Input without lines has no first row to parse as a title.
  if (!lines.empty()) {
    try {
      ConfigReader::Instance().ParseTitle2(TableText::SplitCells(lines[0]));
    } catch (const ConfigParseError&) {
    }
  }
  return 0;
}
