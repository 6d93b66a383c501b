/*
 * Turns one script line into a ScriptStep or throws ScriptError with a message for the script's
 * writer. ParseStep parses the text, takes the first known kind found among the object's top-level
 * keys, and runs that kind's check on it. The checks look at shape and range and do not touch the
 * game, so a path or name that passes here may still match nothing when the step runs. They test a
 * key with contains and its type before reading it, because the const operator[] of nlohmann::json
 * must not be used on a missing key and get throws its own exception type on a mismatch.
 */
#include "app/scenario/script_step.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/scenario/session_start.h"
#include "engine/scene/json_text.h"

namespace Scenario {
namespace {

using nlohmann::json;

// Steps that wait run frame by frame until the clock passes their time; beyond this
// the clock's float steps could stop adding up and the run would never end.
constexpr double kMaxSeconds = 1e6;

// The message is built before the test, even when the test passes, so it must not read a value
// that the test itself is there to prove.
void Require(bool ok, const std::string& what) {
  if (!ok) throw ScriptError(what);
}

// Takes the whole step, since "x" and "y" stand beside "pointer". ParseStep has already found the
// "pointer" key, so reading it unchecked is allowed; the same holds for the first line of the
// other checks that take the step.
void CheckPointer(const json& j) {
  const auto& p = j["pointer"];
  Require(p.is_string() && (p == "down" || p == "move" || p == "up"),
          "\"pointer\" must be \"down\", \"move\" or \"up\"");
  Require(j.contains("x") && IsFiniteFloat(j["x"]) && j.contains("y") && IsFiniteFloat(j["y"]),
          "a pointer step needs finite numbers \"x\" and \"y\"");
}

void CheckDump(const json& j) {
  const auto& d = j["dump"];
  Require(d.is_string() &&
              (d == "prefs" || d == "scene" || d == "object" || d == "audio" || d == "dialogs" || d == "alerts"),
          "\"dump\" must be \"prefs\", \"scene\", \"object\", \"audio\", \"dialogs\" or \"alerts\"");
  // Dumps other than "object" ignore a "path". DumpObject gives null for a path that finds
  // nothing, so a wrong path is not an error here.
  if (d == "object") Require(j.contains("path") && j["path"].is_string(), "an object dump needs a string \"path\"");
}

// Checks the nested object first, then "timeout", which stands beside "until" and not inside it.
// "equals" may be of any JSON type, null included, because contains looks for the key alone.
void CheckUntil(const json& j) {
  const auto& u = j["until"];
  Require(u.is_object() && u.contains("path") && u["path"].is_string() && u.contains("field") &&
              u["field"].is_string() && u.contains("equals"),
          "\"until\" needs a string \"path\", a string \"field\" (\"Type.field\" or \"active\") and \"equals\"");
  const std::string field = u["field"].get<std::string>();
  const size_t dot = field.find('.');
  // "Type.field" has its dot at 4 and 5 < 10, so it passes; "Type." fails on 5 < 5 and ".field" on
  // a dot at 0. The npos test must stay: without a dot, npos is above 0 and npos + 1 wraps to 0,
  // so a plain "field" would pass the other two tests.
  Require(field == "active" || (dot != std::string::npos && dot > 0 && dot + 1 < field.size()),
          "\"field\" must be \"Type.field\" or \"active\"");
  Require(j.contains("timeout") && j["timeout"].is_number() && j["timeout"].get<double>() > 0 &&
              j["timeout"].get<double>() <= kMaxSeconds,
          "an until step needs a \"timeout\" in seconds > 0 and up to 1000000");
}

void CheckMessage(const json& j) {
  const auto& m = j["message"];
  Require(m.is_object() && m.contains("object") && m["object"].is_string() && m.contains("method") &&
              m["method"].is_string() && m.contains("text") && m["text"].is_string(),
          "\"message\" needs strings \"object\", \"method\" and \"text\"");
}

// The path must not be empty, but an empty "text" is accepted.
void CheckType(const json& j) {
  const auto& t = j["type"];
  Require(t.is_object() && t.contains("path") && t["path"].is_string() && !t["path"].get<std::string>().empty() &&
              t.contains("text") && t["text"].is_string(),
          "\"type\" needs a string \"path\" and a string \"text\"");
}

bool IsNonEmptyString(const json& j, const char* key) {
  return j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty();
}

void CheckCall(const json& j) {
  const auto& c = j["call"];
  Require(c.is_object() && IsNonEmptyString(c, "path") && IsNonEmptyString(c, "op"),
          "\"call\" needs a string \"path\" and a string \"op\" (\"Op\" or \"Type.Op\")");
  // "args" may be left out. What the array holds is not checked here.
  Require(!c.contains("args") || c["args"].is_array(), "\"args\" of a call must be an array");
}

void CheckSet(const json& j) {
  const auto& s = j["set"];
  Require(s.is_object() && IsNonEmptyString(s, "path") && IsNonEmptyString(s, "field") && s.contains("value"),
          "\"set\" needs a string \"path\", a string \"field\" (\"Type.field\" or \"active\") and \"value\"");
  const std::string field = s["field"].get<std::string>();
  // Splits at the last dot, so "A.B.c" is read as type "A.B" and field "c".
  const size_t dot = field.rfind('.');
  Require(field == "active" || (dot != std::string::npos && dot > 0 && dot + 1 < field.size()),
          "\"field\" must be \"Type.field\" or \"active\"");
}

// {"frames": N} or {"levels": N, "timeout": S}: the one the bot plays for.
void CheckBot(const json& b) {
  // Comparing the two contains results with != accepts exactly one of the keys: both together
  // fail, and so does neither.
  Require(b.is_object() && (b.contains("frames") != b.contains("levels")),
          "\"bot\" needs one of \"frames\" (frames to play) or \"levels\" (levels to play to their end)");
  if (b.contains("frames"))
    Require(IsInt32(b["frames"]) && b["frames"].get<std::int64_t>() >= 0,
            "the bot's \"frames\" must be a whole number from 0 to 2147483647");
  if (b.contains("levels"))
    Require(IsInt32(b["levels"]) && b["levels"].get<std::int64_t>() >= 1 && b["levels"].get<std::int64_t>() <= 1000,
            "the bot's \"levels\" must be a whole number from 1 to 1000");
  // "timeout" is optional, but beside "frames" it is refused rather than ignored.
  if (b.contains("timeout"))
    Require(b.contains("levels") && b["timeout"].is_number() && b["timeout"].get<double>() > 0 &&
                b["timeout"].get<double>() <= kMaxSeconds,
            "the bot's \"timeout\" goes with \"levels\" and must be seconds above 0, at most 1000000");
}

}  // namespace

bool IsInt32(const nlohmann::json& v) {
  // The parser stores whole numbers without a minus sign as unsigned, so these are compared as
  // unsigned first. Read as int64, 18446744073709551615 would become -1 and seem to fit.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  // A number written with a fraction or exponent is stored as floating point, so 5.0 is refused
  // although its value is whole.
  if (!v.is_number_integer()) return false;
  const std::int64_t i = v.get<std::int64_t>();
  return i >= INT32_MIN && i <= INT32_MAX;
}

bool IsFiniteFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Compared as a double, before any narrowing: 1e39 is finite as a double but above the largest
  // float, about 3.4e38, so it is refused.
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The returned step keeps the whole JSON object, not just the value of its kind, because kinds
// such as "pointer" and "until" have further keys beside it. Keys that no check reads are let
// through without a message.
ScriptStep ParseStep(const std::string& text, int line) {
  ScriptStep step;
  step.line = line;
  // parse_error derives from json::exception, so it must be caught first; otherwise broken JSON
  // would be reported as a number out of range.
  try {
    step.json = Engine::ParseJson<json>(text);
  } catch (const json::parse_error& e) {
    throw ScriptError(std::string("not JSON: ") + e.what());
  } catch (const json::exception& e) {
    // A number no double holds (1e400).
    throw ScriptError(std::string("a number out of range: ") + e.what());
  }
  const json& j = step.json;
  Require(j.is_object() && !j.empty(), "a step must be a JSON object");
  static constexpr std::array<std::string_view, 20> kinds{
      "frames",   "seconds", "until",   "pointer", "key",      "click", "press", "dialog", "type",    "reachable",
      "setprefs", "device",  "message", "dump",    "settings", "call",  "set",   "reward", "session", "bot"};
  // The order of the list decides when a line has several kinds: {"dump": "scene", "frames": 3} is
  // a "frames" step and its dump is ignored. Nested keys do not count, so {"bot": {"frames": 10}}
  // is a "bot" step. A new kind needs an entry here, a check below, and a decision in NeedsScene.
  for (auto k : kinds)
    if (j.contains(std::string(k))) {
      step.kind = std::string(k);
      break;
    }
  Require(!step.kind.empty(), "unknown step");
  const json& v = j[step.kind];
  if (step.kind == "frames")
    Require(IsInt32(v) && v.get<std::int64_t>() >= 0, "\"frames\" must be a whole number from 0 to 2147483647");
  if (step.kind == "seconds")
    Require(v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxSeconds,
            "\"seconds\" must be a number from 0 to 1000000");
  if (step.kind == "until") CheckUntil(j);
  if (step.kind == "pointer") CheckPointer(j);
  if (step.kind == "key") Require(v.is_string() && !v.get<std::string>().empty(), "\"key\" must be a key name");
  if (step.kind == "click" || step.kind == "press")
    Require(v.is_string() && !v.get<std::string>().empty(), "\"" + step.kind + "\" must be an object path");
  // Comparing a JSON value with a string is simply false for other types, so a number here gives
  // this message and needs no type test. The match is case-sensitive.
  if (step.kind == "dialog") Require(v == "OK" || v == "Cancel", "\"dialog\" must be \"OK\" or \"Cancel\"");
  if (step.kind == "type") CheckType(j);
  if (step.kind == "reachable") Require(v.is_boolean(), "\"reachable\" must be true or false");
  if (step.kind == "setprefs") Require(v.is_object(), "\"setprefs\" must be an object");
  if (step.kind == "settings") Require(v.is_object(), "\"settings\" must be an object");
  if (step.kind == "device") Require(v.is_object(), "\"device\" must be an object");
  if (step.kind == "message") CheckMessage(j);
  if (step.kind == "dump") CheckDump(j);
  if (step.kind == "call") CheckCall(j);
  // Called for its exceptions alone; the parsed start is dropped. ReadSessionStart gets it from
  // the script file separately.
  if (step.kind == "session") ParseSessionStart(v);
  if (step.kind == "set") CheckSet(j);
  if (step.kind == "bot") CheckBot(v);
  if (step.kind == "reward")
    Require(v == "grant" || v == "decline" || v == "none",
            "\"reward\" must be \"grant\", \"decline\" or \"none\" (how the next rewarded video is answered)");
  return step;
}

}  // namespace Scenario
