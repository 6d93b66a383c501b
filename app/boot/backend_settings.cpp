/*
 * Writes the start-up choices into static SDK and framework fields, and into one process-wide
 * record for the BI collector. Settings text runs through a table that pairs each key with a JSON
 * type and a setter: a first pass over the object checks, a second applies. Collector values are
 * stored in the record first and then copied to the current service instance, so the same choices
 * can be handed to a later instance. A later call overwrites what an earlier one set, so call
 * order decides which value stays.
 */
#include "app/boot/backend_settings.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/scene/json_text.h"
#include "framework/core/framework_config.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/harbor_bi.h"

namespace Boot {
namespace {

using nlohmann::json;
using ZembraSDK::AndroidConfig;
using ZembraSDK::SDKConfig;
using ZembraSDK::ZBEditorConfig;

using Setter = std::function<void(const json&)>;

// What the boot chose for the collector; a setting not made keeps the service's default.
struct CollectorSettings {
  std::optional<std::string> apiUrl;
  std::optional<std::string> appId;
  std::optional<std::string> appKey;
};

// The record is built on the first call and shared by every caller until the process ends, which
// is how a choice outlives the service instance it was first copied to.
CollectorSettings& Collector() {
  static CollectorSettings chosen;
  return chosen;
}

// Kept for the next worlds and set on the current BI service at once.
Setter CollectorSetting(std::optional<std::string> CollectorSettings::*field) {
  // Only the pointer to member is captured; the record itself is looked up when the setter runs,
  // so one lambda body serves both the id and the key.
  return [field](const json& value) {
    Collector().*field = value.get<std::string>();
    ApplyCollectorSettings();
  };
}

// The lambda outlives this call and keeps raw pointers, so targets must be objects with static
// lifetime, as the config fields in the table are.
Setter Text(std::vector<std::string*> targets) {
  return [targets](const json& value) {
    for (std::string* target : targets) *target = value.get<std::string>();
  };
}

Setter Integer(std::vector<int*> targets) {
  return [targets](const json& value) {
    for (int* target : targets) *target = value.get<int>();
  };
}

// Each key, the JSON type it takes and what it sets.
struct Setting {
  json::value_t type;
  Setter apply;
};

// The type beside each setter must be one its get call accepts, because the setters do no checking
// of their own. One key may fill several fields: a gameVersion of 12 ends up in both the editor
// and the Android configuration.
std::map<std::string, Setting> Settings() {
  return {
      {"appKey", {json::value_t::string, Text({&ZBEditorConfig::UMID, &AndroidConfig::UMID})}},
      {"channel", {json::value_t::string, Text({&ZBEditorConfig::PlatformString})}},
      {"platform", {json::value_t::string, Text({&ZBEditorConfig::Platform})}},
      {"gameVersion",
       {json::value_t::number_unsigned, Integer({&ZBEditorConfig::GameVersion, &AndroidConfig::GameVersion})}},
      {"openId", {json::value_t::string, Text({&ZBEditorConfig::OpenId})}},
      {"isArchive", {json::value_t::boolean, [](const json& v) { ZBEditorConfig::IsArchive = v.get<bool>(); }}},
      {"archivesChannel", {json::value_t::number_unsigned, Integer({&SDKConfig::ArchivesChannel})}},
      {"companyName", {json::value_t::string, Text({&SDKConfig::CompanyName})}},
      {"biAppId", {json::value_t::string, CollectorSetting(&CollectorSettings::appId)}},
      {"biAppKey", {json::value_t::string, CollectorSetting(&CollectorSettings::appKey)}},
  };
}

bool HasType(const json& value, json::value_t type) {
  // The parser stores -1 as a signed number and 3.0 as a float, so both are refused here. The
  // upper bound keeps the later conversion to int from overflowing: 2147483647 passes, 2147483648
  // does not.
  if (type == json::value_t::number_unsigned)
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
  return value.type() == type;
}

const char* TypeName(json::value_t type) {
  switch (type) {
    case json::value_t::string:
      return "text";
    case json::value_t::boolean:
      return "true or false";
    // Of the types used in the table, only number_unsigned reaches this branch.
    default:
      return "a whole number from 0";
  }
}

}  // namespace

void UseBackend(const std::string& url) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test, and a case-sensitive one. It comes before any assignment, so a refused address leaves
  // the earlier settings in place.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    throw std::invalid_argument("the backend address must start with http:// or https://: " + url);
  std::string base = url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  ZembraFramework::FrameworkConfig::BaseUrl = base + "/";
  ZembraFramework::FrameworkConfig::DataUrl = base + "/";
  // The collector path is appended with its own leading slash.
  Collector().apiUrl = base;
  ApplyCollectorSettings();
}

void UseCollectorApp(const std::string& appId, const std::string& appKey) {
  Collector().appId = appId;
  Collector().appKey = appKey;
  ApplyCollectorSettings();
}

void ApplyCollectorSettings() {
  ZembraSDK::HarborBI& bi = ZembraSDK::HarborBI::Instance();
  const CollectorSettings& chosen = Collector();
  // The test is for presence, not content: a value that was set to empty text is still copied.
  if (chosen.apiUrl) bi.APIURL = *chosen.apiUrl;
  if (chosen.appId) bi.APPID = *chosen.appId;
  if (chosen.appKey) bi.APPKey = *chosen.appKey;
}

void ApplySdkConfig(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the SDK settings " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  ApplySdkConfigText(text.str(), file.string());
}

void ApplySdkConfigText(const std::string& text, const std::string& source) {
  const json values = Engine::ParseJson<json>(text, false);
  if (!values.is_object()) throw std::runtime_error("the SDK settings " + source + " are not a JSON object");
  const std::map<std::string, Setting> settings = Settings();
  // Everything is checked before anything is set.
  for (auto it = values.begin(); it != values.end(); ++it) {
    const auto setting = settings.find(it.key());
    if (setting == settings.end()) throw std::runtime_error(source + ": unknown setting \"" + it.key() + "\"");
    if (!HasType(it.value(), setting->second.type))
      throw std::runtime_error(source + ": \"" + it.key() + "\" must be " + TypeName(setting->second.type));
  }
  // The lookup cannot fail here, since the first pass found every key in the same table.
  for (auto it = values.begin(); it != values.end(); ++it) settings.at(it.key()).apply(it.value());
}

}  // namespace Boot
