#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Scenario {

// A script line that cannot be run; the runner adds the line number.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A well-formed step whose expectation did not come true (an "until" that timed out).
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One parsed line of a script.
struct ScriptStep {
  int line = 0;
  nlohmann::json json;
  // "frames", "seconds", "until", "pointer", "key", "click", "press", "dialog", "type", "reachable", "setprefs",
  // "device", "message", "dump", "settings", "call", "set", "reward", "session", "bot"
  std::string kind;

  // Steps that need the scene to be running; the others may stand before the first frame.
  bool NeedsScene() const {
    return kind != "setprefs" && kind != "device" && kind != "reachable" && kind != "settings" && kind != "reward" &&
           kind != "session";
  }
};

// Whether a JSON value is a whole number that fits a 32-bit int.
bool IsInt32(const nlohmann::json& v);
// Whether a JSON value is a number that a float holds without becoming infinite.
bool IsFiniteFloat(const nlohmann::json& v);

// Parses one non-blank, non-comment line. Throws ScriptError naming what is wrong.
ScriptStep ParseStep(const std::string& text, int line);

}  // namespace Scenario
