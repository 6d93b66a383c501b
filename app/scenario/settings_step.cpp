/*
 * Sets static configuration fields from a JSON object of dotted names. Table links a name to a
 * reader for its type; the reader checks the value and hands back a function that does the
 * assignment. ApplySettings gathers these functions for the whole object and runs them at the end,
 * so an exception from a late entry leaves the earlier fields as they were.
 */
#include "app/scenario/settings_step.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/script_step.h"
#include "framework/core/framework_config.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"

namespace Scenario {
namespace {

using nlohmann::json;
using ZembraFramework::FrameworkConfig;
using ZembraSDK::AndroidConfig;
using ZembraSDK::SDKConfig;
using ZembraSDK::ZBEditorConfig;

// Checking and assigning are two calls: read may throw but changes nothing, while the function it
// returns writes the target.
struct Setting {
  // A view, not a copy, so the text must outlive the table; the string literals used there do.
  std::string_view name;
  // Checks the value and returns the assignment; throws ScriptError.
  std::function<std::function<void()>(const json&, const std::string& name)> read;
};

// The closure holds the target's address and its own copy of the value, so it does not depend on
// the JSON once read has returned. Switch and Resolution work the same way.
Setting Text(std::string_view name, std::string* target) {
  return {name, [target](const json& v, const std::string& n) -> std::function<void()> {
            if (!v.is_string()) throw ScriptError("setting \"" + n + "\" must be a string");
            return [target, value = v.get<std::string>()] { *target = value; };
          }};
}

Setting Switch(std::string_view name, bool* target) {
  return {name, [target](const json& v, const std::string& n) -> std::function<void()> {
            if (!v.is_boolean()) throw ScriptError("setting \"" + n + "\" must be true or false");
            return [target, value = v.get<bool>()] { *target = value; };
          }};
}

Setting Resolution(std::string_view name, ZembraFramework::Vector2Setting* target) {
  return {name, [target](const json& v, const std::string& n) -> std::function<void()> {
            // The size is tested before the elements are read, since a const JSON array must not
            // be indexed past its end. [1920, 1080] passes; [0, 1080] and [1920] do not.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() || v[0].get<double>() <= 0 ||
                v[1].get<double>() <= 0)
              throw ScriptError("setting \"" + n + "\" must be [width, height], both positive");
            return [target, x = v[0].get<float>(), y = v[1].get<float>()] { *target = {x, y}; };
          }};
}

// Built on the first call and kept for the life of the program, so pointers to its entries stay
// valid. To make another field settable, add a line with its name and address.
const std::vector<Setting>& Table() {
  static const std::vector<Setting> table{
      Text("FrameworkConfig.BaseUrl", &FrameworkConfig::BaseUrl),
      Text("FrameworkConfig.DataUrl", &FrameworkConfig::DataUrl),
      Resolution("FrameworkConfig.ReferenceResolution", &FrameworkConfig::ReferenceResolution),
      Text("SDKConfig.CompanyName", &SDKConfig::CompanyName),
      Text("SDKConfig.CustomPrivacy", &SDKConfig::CustomPrivacy),
      Switch("SDKConfig.EnableBanner", &SDKConfig::EnableBanner),
      Switch("SDKConfig.EnableInterAd", &SDKConfig::EnableInterAd),
      Switch("SDKConfig.IsFreeReward", &SDKConfig::IsFreeReward),
      Switch("AndroidConfig.IsPrivacy", &AndroidConfig::IsPrivacy),
      Switch("AndroidConfig.IsRealName", &AndroidConfig::IsRealName),
      Switch("ZBEditorConfig.IsPrivacy", &ZBEditorConfig::IsPrivacy),
      Switch("ZBEditorConfig.IsArchive", &ZBEditorConfig::IsArchive),
      Switch("ZBEditorConfig.NeedOnlineData", &ZBEditorConfig::NeedOnlineData),
      Switch("ZBEditorConfig.IsEnterGameNoData", &ZBEditorConfig::IsEnterGameNoData)};
  return table;
}

}  // namespace

void ApplySettings(const json& settings) {
  if (!settings.is_object()) throw ScriptError("\"settings\" must be an object");
  std::vector<std::function<void()>> assignments;
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    const Setting* found = nullptr;
    // The name must match exactly, case included. Names in the table must stay unique, because a
    // later entry of the same name would win.
    for (const Setting& s : Table())
      if (s.name == it.key()) found = &s;
    if (!found) {
      // Lists the known names in table order, with a comma before each but the first.
      std::string known;
      for (const Setting& s : Table()) known += (known.empty() ? "" : ", ") + std::string(s.name);
      throw ScriptError("unknown setting \"" + it.key() + "\" (known: " + known + ")");
    }
    // A bad value throws here, while the assignments are still waiting.
    assignments.push_back(found->read(it.value(), it.key()));
  }
  // The entries have separate targets, so the order of assignment does not matter. An empty object
  // gets here with nothing to do.
  for (const auto& assign : assignments) assign();
}

}  // namespace Scenario
