/*
 * Turns comma-separated table text into rows keyed by column title, and loads text assets either
 * plain or XOR-unscrambled. ParseToList numbers the titles of the first line through ParseTitle1
 * and hands the data lines to ParseContent1, which joins cells and titles by column number.
 * ParseTitle2 builds the opposite map, title to number, for ParseByAttribute. LoadConfig and both
 * DecryptConfig forms end in one in-place XOR.
 */
#include "framework/config/config_reader.h"

#include "engine/assets/resources.h"
#include "engine/log/log.h"
#include "framework/core/framework_config.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ConfigReader& ConfigReader::Instance() { return Engine::ServiceLocator::Current().Get<ConfigReader>(); }

ConfigReader::ConfigReader() { Utility::Debug::LogFM("ConfigReader init"); }

std::vector<ConfigReader::Row> ConfigReader::ParseToList(std::string_view content) const {
  const std::vector<std::string_view> lines = TableText::Lines(content);
  std::vector<Row> rows;
  if (lines.empty()) return rows;
  const std::map<int, std::string> titles = ParseTitle1(TableText::SplitCells(lines[0]));
  for (std::size_t i = firstDataLine; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (auto row = ParseContent1(TableText::SplitCells(lines[i]), titles)) rows.push_back(std::move(*row));
  }
  return rows;
}

std::map<int, std::string> ConfigReader::ParseTitle1(const std::vector<std::string>& titles) const {
  std::map<int, std::string> numbered;
  // Empty and repeated titles pass here; a repeat only fails in ParseContent1, once a row has
  // cells for both columns.
  for (std::size_t i = 0; i < titles.size(); ++i) numbered.emplace(static_cast<int>(i), titles[i]);
  return numbered;
}

std::optional<ConfigReader::Row> ConfigReader::ParseContent1(const std::vector<std::string>& cells,
                                                             const std::map<int, std::string>& titles) const {
  if (cells.empty() || cells.front().empty()) return std::nullopt;
  Row row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto title = titles.find(static_cast<int>(i));
    if (title == titles.end()) {
      Engine::Log::Warning("The table format error");
      continue;
    }
    // emplace refuses a key already present: under titles id,name,id the row 7,Bob gives two
    // entries, while 7,Bob,9 throws at its third cell.
    if (!row.emplace(title->second, cells[i]).second) {
      throw ConfigParseError("column title \"" + title->second + "\" occurs twice");
    }
  }
  return row;
}

std::map<std::string, int> ConfigReader::ParseTitle2(const std::vector<std::string>& titles) const {
  std::map<std::string, int> columns;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].empty()) throw ConfigParseError("column " + std::to_string(i) + " has no title");
    if (!columns.emplace(titles[i], static_cast<int>(i)).second) {
      throw ConfigParseError("column title \"" + titles[i] + "\" occurs twice");
    }
  }
  return columns;
}

std::string ConfigReader::ReadJsonByResources(std::string_view path) const {
  std::string text;
  if (auto asset = Engine::Resources::LoadText(path)) {
    text = asset->Text();
  } else {
    Engine::Log::Error("not found json file");
  }
  // Also reached when the asset is missing, so that case logs both the error and this warning and
  // returns an empty string.
  if (text.empty()) Engine::Log::Warning("file not exit or empty");
  std::string_view rest = text;
  while (rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());
  return std::string(rest);
}

std::string ConfigReader::LoadConfig(std::string_view path, bool bom, int key) const {
  auto asset = Engine::Resources::LoadText(path);
  if (!asset) throw MissingObjectError("config asset \"" + std::string(path) + "\" not found");
  return DecryptConfig(std::span<std::uint8_t>(asset->bytes), bom, key);
}

std::string ConfigReader::DecryptConfig(std::span<std::uint8_t> content, bool bom, int key) const {
  // The cast keeps the low 8 bits, so key 300 masks with 44. Since -1 picks the default, a mask of
  // 255 has to be passed as 255.
  const auto mask = static_cast<std::uint8_t>(key == -1 ? FrameworkConfig::ConfigKey : key);
  for (std::uint8_t& byte : content) byte ^= mask;
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  // Tested after the XOR, as the mark is only recognisable in unscrambled bytes; just one is
  // dropped.
  if (!bom && text.starts_with(byteOrderMark)) return std::string(text.substr(byteOrderMark.size()));
  return std::string(text);
}

std::string ConfigReader::DecryptConfig(std::string_view str, bool bom, int key) const {
  // Works on a copy because the span overload overwrites its input.
  std::vector<std::uint8_t> bytes(str.begin(), str.end());
  return DecryptConfig(std::span<std::uint8_t>(bytes), bom, key);
}

}  // namespace ZembraFramework
