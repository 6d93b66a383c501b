#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "tests/support/temp_dir.h"

namespace Scenario {

// What a scenario run printed: its exit status, its JSON lines and its errors.
struct RunResult {
  int status = -1;
  std::vector<nlohmann::json> lines;
  std::string err;
};

// Runs the script text with the given options (its script path is set here).
inline RunResult RunScript(ScenarioOptions options, const std::string& script, Testing::TempDir& dir) {
  options.script = dir.Write("script.jsonl", script);
  std::ostringstream out, err;
  RunResult r;
  r.status = RunScenario(options, out, err);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) r.lines.push_back(nlohmann::json::parse(line));
  r.err = err.str();
  return r;
}

// Runs the script from the named scene, or from the build index when no name is given.
inline RunResult RunFromScene(const std::string& script, const std::string& scene, int buildIndex,
                              const std::filesystem::path& dataDir, Testing::TempDir& dir) {
  ScenarioOptions options;
  if (!scene.empty())
    options.scene = scene;
  else
    options.buildIndex = buildIndex;
  options.boot.dataDir = dataDir;
  return RunScript(options, script, dir);
}

// Every printed value under key, in order ("log", "object", "dialogs", ...).
inline std::vector<nlohmann::json> Dumps(const RunResult& r, const std::string& key) {
  std::vector<nlohmann::json> found;
  for (const auto& line : r.lines)
    if (line.contains(key)) found.push_back(line[key]);
  return found;
}

inline bool Logged(const RunResult& r, const std::string& text) {
  for (const auto& log : Dumps(r, "log"))
    if (log["text"] == text) return true;
  return false;
}

}  // namespace Scenario
