#pragma once
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service_locator.h"
#include "framework/config/config_parse_error.h"
#include "framework/config/config_property.h"
#include "framework/config/csv_field.h"
#include "framework/config/missing_object_error.h"
#include "framework/config/table_text.h"

namespace ZembraFramework {

// Reads configuration tables and JSON text assets. Tables: line 1 the column titles,
// lines 2 and 3 free text (ignored), then data rows; cells separated by ",", no quoting.
class ConfigReader {
 public:
  using Row = std::map<std::string, std::string>;

  // The one reader, created on first use.
  static ConfigReader& Instance();

  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  // One map from title to cell per data row whose first cell is not empty. Cells beyond the
  // last title are dropped with the engine warning "The table format error". Throws
  // ConfigParseError when a title occurs twice and there is a data row.
  std::vector<Row> ParseToList(std::string_view content) const;

  // Records filled by property title (titles and cells trimmed; unreadable numbers give 0).
  // Rows whose cell count differs from the title count are skipped; unknown titles are ignored.
  template <PropertyRecord T>
  std::vector<T> ParseConfig(std::string_view configData) const;

  // Records filled through their CsvFields() bindings. Any error (bad titles, missing columns,
  // short rows, failed conversions, failing custom processors) throws ConfigParseError with
  // the cause nested; no partial list is returned.
  template <CsvRecord T>
  std::vector<T> ParseByAttribute(std::string_view content) const;

  // The text of a resource text asset without leading byte-order marks. A missing asset logs
  // the engine error "not found json file"; an empty text the warning "file not exit or empty".
  std::string ReadJsonByResources(std::string_view path) const;

  // The unscrambled text of the resource text asset at `path`; throws MissingObjectError if there is none.
  std::string LoadConfig(std::string_view path, bool bom = true, int key = -1) const;
  // XORs every byte with the low 8 bits of `key` (-1: FrameworkConfig::ConfigKey) in place, and
  // returns the text; with `bom` false a leading UTF-8 byte-order mark is left out of it.
  // Scrambling is the same operation.
  std::string DecryptConfig(std::span<std::uint8_t> content, bool bom = true, int key = -1) const;
  std::string DecryptConfig(std::string_view str, bool bom = true, int key = -1) const;

  // Column number to title.
  std::map<int, std::string> ParseTitle1(const std::vector<std::string>& titles) const;
  // Title to cell; none when the first cell is empty.
  std::optional<Row> ParseContent1(const std::vector<std::string>& cells,
                                   const std::map<int, std::string>& titles) const;
  // Title to column number; throws ConfigParseError for an empty or repeated title.
  std::map<std::string, int> ParseTitle2(const std::vector<std::string>& titles) const;

  // The lenient cell conversion of ParseConfig; none for types other than int32, float, bool, string.
  template <class T>
  static std::optional<T> ParseValue(std::string_view cell) {
    return CellText::ParseValue<T>(cell);
  }

 private:
  friend class Engine::ServiceLocator;
  ConfigReader();
  // The first data line of a table: after the titles and the two free-text lines.
  static constexpr std::size_t firstDataLine = 3;
};

template <PropertyRecord T>
std::vector<T> ConfigReader::ParseConfig(std::string_view configData) const {
  const std::vector<std::string_view> lines = TableText::Lines(configData);
  std::vector<T> records;
  if (lines.size() <= firstDataLine) return records;
  const std::vector<std::string> titles = TableText::SplitCells(lines[0]);
  const auto properties = T::Properties();
  // The property each column feeds, looked up once.
  std::vector<const ConfigProperty<T>*> columns;
  for (const std::string& title : titles) {
    const ConfigProperty<T>* bound = nullptr;
    for (const ConfigProperty<T>& property : properties) {
      if (property.Name() == CellText::Trim(title)) bound = &property;
    }
    columns.push_back(bound);
  }
  for (std::size_t i = firstDataLine; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> cells = TableText::SplitCells(lines[i]);
    if (cells.size() != titles.size()) continue;
    T record{};
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (columns[column] != nullptr) columns[column]->Set(record, CellText::Trim(cells[column]));
    }
    records.push_back(std::move(record));
  }
  return records;
}

template <CsvRecord T>
std::vector<T> ConfigReader::ParseByAttribute(std::string_view content) const {
  const std::vector<std::string_view> lines = TableText::Lines(content);
  std::vector<T> records;
  if (lines.empty()) return records;
  const std::map<std::string, int> columns = ParseTitle2(TableText::SplitCells(lines[0]));
  const auto fields = T::CsvFields();
  for (std::size_t i = firstDataLine; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> cells = TableText::SplitCells(lines[i]);
    const std::string where = "line " + std::to_string(i + 1);
    T record{};
    for (const CsvField<T>& field : fields) {
      const auto column = columns.find(field.Title());
      if (column == columns.end()) throw ConfigParseError(where + ": no column titled \"" + field.Title() + "\"");
      const auto at = static_cast<std::size_t>(column->second);
      if (at >= cells.size()) throw ConfigParseError(where + ": no cell for column \"" + field.Title() + "\"");
      try {
        field.Assign(record, cells[at]);
      } catch (const std::exception& error) {
        std::throw_with_nested(ConfigParseError(where + ", column \"" + field.Title() + "\": " + error.what()));
      } catch (...) {
        std::throw_with_nested(
            ConfigParseError(where + ", column \"" + field.Title() + "\": the custom processor failed"));
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace ZembraFramework
