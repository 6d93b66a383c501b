#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace Backend {

// What a run of the stand-in answers with, from the --config JSON file:
//   "login":          the login data handed out: "gameConfig", "adConfig", "userTag"
//                     (the archive version is the stand-in's own)
//   "bi":             {"appId": ..., "appKey": ...}, the collector's application and signing key
//   "companyName":    the document folder served under "comm/company/NAME/..."
//   "documents":      a folder holding privacypolicy.txt and agreement_1..3.jpg to serve instead of the built-in ones
//   "location":       the reply of the IP location lookup, "[country,province,city]"
//   "provinceBoards": board ids answered as province boards rather than player boards
// Every key is optional.
struct BackendConfig {
  // JSON text of the login data object.
  std::string loginData;
  // Collector application id → signing key.
  std::map<std::string, std::string> biKeys;
  std::string companyName = "zembra";
  std::optional<std::filesystem::path> documentsDir;
  std::string location = "[CN,Guangdong,Shenzhen]";
  std::set<int> provinceBoards;

  // The defaults: every online switch on, level tracking and reports enabled,
  // neither consent nor real-name check asked for.
  static BackendConfig Defaults();
  // Defaults overridden by the file; throws std::runtime_error naming what is wrong.
  static BackendConfig Load(const std::filesystem::path& file);
};

}  // namespace Backend
