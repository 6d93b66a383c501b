#pragma once
#include <nlohmann/json.hpp>

namespace Scenario {

// The build settings a script may set before the scene starts, as a channel
// build would: {"settings": {"AndroidConfig.IsPrivacy": true,
// "FrameworkConfig.BaseUrl": "http://127.0.0.1:8080/", ...}}. Throws
// ScriptError for an unknown name or a value of the wrong type; nothing of the
// step is applied then.
void ApplySettings(const nlohmann::json& settings);

}  // namespace Scenario
