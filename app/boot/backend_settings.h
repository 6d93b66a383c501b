#pragma once
#include <filesystem>
#include <string>

namespace Boot {

// Points the backend, the document host and the BI collector at one address
// (such as a local stand-in, "http://127.0.0.1:8080"). Throws
// std::invalid_argument for an address that is not http:// or https://.
void UseBackend(const std::string& url);

// Applies the settings a build supplies, from a JSON object; every key is optional:
//   "appKey" (header "umid"), "channel", "platform", "gameVersion", "openId",
//   "isArchive", "archivesChannel", "companyName", "biAppId", "biAppKey".
// Throws std::runtime_error naming the file and what is wrong; nothing is
// applied from a file with an error.
void ApplySdkConfig(const std::filesystem::path& file);
// The same for settings already read; `source` names them in errors.
void ApplySdkConfigText(const std::string& text, const std::string& source);

// The BI collector's application id and signing key (the local stand-in's).
void UseCollectorApp(const std::string& appId, const std::string& appKey);
// The collector settings made so far, given to the running world's BI service:
// each world has its own, so the boot hands them to every world it starts.
void ApplyCollectorSettings();

}  // namespace Boot
