#pragma once
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

// The JSON lines of a stand-in dump (or a runner's output), and the ones of one kind.
inline std::vector<nlohmann::ordered_json> DumpLines(const std::string& text) {
  std::vector<nlohmann::ordered_json> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
  }
  return lines;
}

inline std::vector<nlohmann::ordered_json> LinesOf(const std::vector<nlohmann::ordered_json>& lines,
                                                   const std::string& kind) {
  std::vector<nlohmann::ordered_json> found;
  for (const auto& line : lines)
    if (line.contains(kind)) found.push_back(line[kind]);
  return found;
}

}  // namespace Testing
