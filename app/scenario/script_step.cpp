#include "app/scenario/script_step.h"

#include <array>
#include <string_view>

namespace Scenario {
namespace {

using nlohmann::json;

void Require(bool ok, const std::string& what) {
  if (!ok) throw ScriptError(what);
}

void CheckPointer(const json& j) {
  const auto& p = j["pointer"];
  Require(p.is_string() && (p == "down" || p == "move" || p == "up"), "\"pointer\" must be \"down\", \"move\" or \"up\"");
  Require(j.contains("x") && j["x"].is_number() && j.contains("y") && j["y"].is_number(),
          "a pointer step needs numbers \"x\" and \"y\"");
}

void CheckDump(const json& j) {
  const auto& d = j["dump"];
  Require(d.is_string() && (d == "prefs" || d == "scene" || d == "object" || d == "audio" || d == "dialogs"),
          "\"dump\" must be \"prefs\", \"scene\", \"object\", \"audio\" or \"dialogs\"");
  if (d == "object") Require(j.contains("path") && j["path"].is_string(), "an object dump needs a string \"path\"");
}

void CheckUntil(const json& j) {
  const auto& u = j["until"];
  Require(u.is_object() && u.contains("path") && u["path"].is_string() && u.contains("field") && u["field"].is_string() &&
              u.contains("equals"),
          "\"until\" needs a string \"path\", a string \"field\" (\"Type.field\" or \"active\") and \"equals\"");
  const std::string field = u["field"].get<std::string>();
  const size_t dot = field.find('.');
  Require(field == "active" || (dot != std::string::npos && dot > 0 && dot + 1 < field.size()),
          "\"field\" must be \"Type.field\" or \"active\"");
  Require(j.contains("timeout") && j["timeout"].is_number() && j["timeout"].get<double>() > 0,
          "an until step needs a \"timeout\" in seconds > 0");
}

void CheckMessage(const json& j) {
  const auto& m = j["message"];
  Require(m.is_object() && m.contains("object") && m["object"].is_string() && m.contains("method") &&
              m["method"].is_string() && m.contains("text") && m["text"].is_string(),
          "\"message\" needs strings \"object\", \"method\" and \"text\"");
}

void CheckType(const json& j) {
  const auto& t = j["type"];
  Require(t.is_object() && t.contains("path") && t["path"].is_string() && !t["path"].get<std::string>().empty() &&
              t.contains("text") && t["text"].is_string(),
          "\"type\" needs a string \"path\" and a string \"text\"");
}

}  // namespace

ScriptStep ParseStep(const std::string& text, int line) {
  ScriptStep step;
  step.line = line;
  try {
    step.json = json::parse(text);
  } catch (const json::parse_error& e) {
    throw ScriptError(std::string("not JSON: ") + e.what());
  }
  const json& j = step.json;
  Require(j.is_object() && !j.empty(), "a step must be a JSON object");
  static constexpr std::array<std::string_view, 14> kinds{"frames", "seconds", "until",    "pointer", "key",
                                                          "click",  "dialog",  "type",     "reachable", "setprefs",
                                                          "device", "message", "dump",     "settings"};
  for (auto k : kinds)
    if (j.contains(std::string(k))) {
      step.kind = std::string(k);
      break;
    }
  Require(!step.kind.empty(), "unknown step");
  const json& v = j[step.kind];
  if (step.kind == "frames") Require(v.is_number_integer() && v.get<long long>() >= 0, "\"frames\" must be a whole number >= 0");
  if (step.kind == "seconds") Require(v.is_number() && v.get<double>() >= 0, "\"seconds\" must be a number >= 0");
  if (step.kind == "until") CheckUntil(j);
  if (step.kind == "pointer") CheckPointer(j);
  if (step.kind == "key") Require(v.is_string() && !v.get<std::string>().empty(), "\"key\" must be a key name");
  if (step.kind == "click") Require(v.is_string() && !v.get<std::string>().empty(), "\"click\" must be an object path");
  if (step.kind == "dialog") Require(v == "OK" || v == "Cancel", "\"dialog\" must be \"OK\" or \"Cancel\"");
  if (step.kind == "type") CheckType(j);
  if (step.kind == "reachable") Require(v.is_boolean(), "\"reachable\" must be true or false");
  if (step.kind == "setprefs") Require(v.is_object(), "\"setprefs\" must be an object");
  if (step.kind == "settings") Require(v.is_object(), "\"settings\" must be an object");
  if (step.kind == "device") Require(v.is_object(), "\"device\" must be an object");
  if (step.kind == "message") CheckMessage(j);
  if (step.kind == "dump") CheckDump(j);
  return step;
}

}  // namespace Scenario
