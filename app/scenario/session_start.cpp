/*
 * Reads the start of a recorded session from a script and carries it into the options of a run.
 * ReadSessionStart finds the step, ParseSessionStart checks it and fills in defaults, and
 * ApplySessionStart copies the result. The clock is not among the options it sets, so a caller
 * must take clockMs from the SessionStart itself.
 */
#include "app/scenario/session_start.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scenario/scenario_options.h"
#include "app/scenario/script_step.h"

namespace Scenario {

using nlohmann::json;

SessionStart ParseSessionStart(const json& session) {
  const auto require = [](bool ok, const char* what) {
    if (!ok) throw ScriptError(what);
  };
  require(session.is_object(), "\"session\" must be an object");
  SessionStart start;
  // A missing key comes back as null and fails the type test, so it gets the same message as a
  // wrong value. The other required keys work this way too.
  const json& seed = session.value("seed", json());
  require(seed.is_number_unsigned() && seed.get<std::uint64_t>() <= UINT32_MAX,
          "a session's \"seed\" must be a whole number from 0 to 4294967295");
  start.seed = seed.get<std::uint32_t>();
  const json& dt = session.value("dt", json());
  require(dt.is_number() && dt.get<double>() > 0 && dt.get<double>() <= 1,
          "a session's \"dt\" must be a frame step in seconds, above 0 and up to 1");
  start.dt = dt.get<float>();
  const json& scene = session.value("scene", json());
  require(scene.is_string() && !scene.get<std::string>().empty(), "a session's \"scene\" must be a scene name");
  start.scene = scene.get<std::string>();
  const json& clock = session.value("clock", json());
  // Negative values pass, as times before 1970; a number with a fraction does not.
  require(clock.is_number_integer(), "a session's \"clock\" must be whole milliseconds since 1970");
  start.clockMs = clock.get<std::int64_t>();
  const json& sdk = session.value("sdk", json("android"));
  require(sdk == "android" || sdk == "editor" || sdk == "desktop",
          "a session's \"sdk\" must be \"android\", \"editor\" or \"desktop\"");
  start.sdk = sdk.get<std::string>();
  const json& backend = session.value("backend", json("none"));
  require(backend == "none" || backend == "local", "a session's \"backend\" must be \"local\" or \"none\"");
  start.localBackend = backend == "local";
  return start;
}

// A file that cannot be opened gives no lines, and so no start.
std::optional<SessionStart> ReadSessionStart(const std::filesystem::path& script) {
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // Parsing with exceptions off turns broken JSON into a discarded value, which is not an
    // object. Such a line therefore ends the search without an error here; ParseStep is the one
    // that reports it.
    const json step = json::parse(line, nullptr, false);
    if (!step.is_object() || !step.contains("session")) return std::nullopt;
    return ParseSessionStart(step["session"]);
  }
  return std::nullopt;
}

void ApplySessionStart(const SessionStart& start, ScenarioOptions& options) {
  options.boot.seed = start.seed;
  options.boot.dt = start.dt;
  options.boot.sdk = start.sdk;
  // Without a local backend, the backend and archive options keep what the caller had set.
  if (start.localBackend) {
    options.boot.backend = {Boot::BackendChoice::Kind::LocalStandIn, ""};
    options.boot.cloudArchive = true;
  }
  options.scene = start.scene;
  options.buildIndex = -1;
}

}  // namespace Scenario
