#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Scenario {

struct ScenarioOptions;

// Where a recorded session starts: what a replay needs before its first frame.
// A script that replays one begins with
//   {"session": {"seed": N, "dt": SECONDS, "scene": NAME, "clock": UNIX_MS, "sdk": PLATFORM, "backend": "local"}}
// ("sdk" and "backend" may be left out: the native stand-in's platform, offline).
struct SessionStart {
  std::uint32_t seed = 0;
  float dt = 1.0f / 60.0f;
  // The scene the session starts in.
  std::string scene;
  // The wall clock at the start; it runs on with frame time.
  std::int64_t clockMs = 0;
  // The SDK platform it ran on, and whether a local stand-in backend answered it
  // (a replay starts a fresh one).
  std::string sdk = "android";
  bool localBackend = false;
};

// The start a session step names; throws ScriptError naming what is wrong.
SessionStart ParseSessionStart(const nlohmann::json& session);
// The script's first step, when it is a session step. Throws ScriptError for a
// session step that names its start badly.
std::optional<SessionStart> ReadSessionStart(const std::filesystem::path& script);
// The run as the session ran: its seed, frame step and first scene.
void ApplySessionStart(const SessionStart& start, ScenarioOptions& options);

}  // namespace Scenario
