#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ZembraFramework::Testing {

// Whether a command-line tool is on the PATH.
inline bool HasTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a fixed command line and returns its standard output, or none when it fails.
inline std::optional<std::string> RunTool(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), read);
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

}  // namespace ZembraFramework::Testing
