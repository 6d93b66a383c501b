/*
 * Builds the settings a run answers with: built-in defaults first, then whatever a JSON file
 * overrides. Load starts from Defaults, so a key the file leaves out keeps its default, and a
 * failed check throws before any configuration is returned. The login data is merged as JSON but
 * kept as text, and the other settings are plain members.
 */
#include "tools/backend/backend_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace Backend {
namespace {

using Json = nlohmann::ordered_json;

// Load matches these keys by exact name, so an override has to use the spelling found here,
// "serverVersoin" included. Any other name is added beside them.
Json DefaultGameConfig() {
  return {{"serverVersoin", "1"},
          {"trackNum", "100"},
          {"isprotocol", 1},
          {"ad_offer", 1},
          {"ad_icon", 1},
          {"otherspot", 1},
          {"isVerified", false},
          {"ad_interval", {{"interval", 30}, {"pause", 4}, {"rate", 5}, {"result", 2}, {"resume", 30}}},
          {"ascribeto",
           {{"ckcount", 0}, {"isopen", 0}, {"lvcount", 0}, {"adcount", 0}, {"isOpenGravity", 0}, {"isOpenTenjin", 0}}},
          {"gameCustom", Json::object()},
          {"AgeAppropriate", 2},
          {"isAgeApp", 2},
          {"zembra_reportFlag", 1},
          {"refreshBannerTime", 30}};
}

// Only an absent key gives the fallback. A key that is present with null or a number throws.
std::string TextAt(const Json& object, const char* key, const std::string& fallback) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
  return object[key].get<std::string>();
}

}  // namespace

BackendConfig BackendConfig::Defaults() {
  BackendConfig config;
  // The other members take their defaults from the initializers in the struct; biKeys and
  // provinceBoards start empty.
  config.loginData = Json{{"gameConfig", DefaultGameConfig()}, {"adConfig", Json::object()}, {"userTag", ""}}.dump();
  return config;
}

BackendConfig BackendConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the config " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str(), nullptr, false);
  if (!json.is_object()) throw std::runtime_error("the config " + file.string() + " is not a JSON object");

  BackendConfig config = Defaults();
  if (json.contains("login")) {
    const Json& login = json["login"];
    if (!login.is_object()) throw std::runtime_error("\"login\" must be an object");
    Json data = Json::parse(config.loginData);
    // A partial game configuration changes only the switches it names.
    for (const auto& [key, value] : login.items()) {
      // The merge goes one level deep. Naming just "refreshBannerTime" leaves the other switches
      // alone, but "ad_interval": {"rate": 9} replaces that whole object, and its "pause" and
      // "resume" are gone. Outside "gameConfig" a value replaces the default outright, and so does
      // a "gameConfig" that is no object.
      if (key == "gameConfig" && value.is_object())
        for (const auto& [name, setting] : value.items()) data["gameConfig"][name] = setting;
      else
        data[key] = value;
    }
    // The login handler sets this member for each player from the store, so a value from the file
    // is dropped here.
    data.erase("archivesVersion");
    config.loginData = data.dump();
  }
  if (json.contains("bi")) {
    const Json& bi = json["bi"];
    if (!bi.is_object()) throw std::runtime_error("\"bi\" must be an object");
    const std::string app = TextAt(bi, "appId", "");
    const std::string key = TextAt(bi, "appKey", "");
    if (app.empty() || key.empty()) throw std::runtime_error("\"bi\" needs both \"appId\" and \"appKey\"");
    config.biKeys[app] = key;
  }
  config.companyName = TextAt(json, "companyName", config.companyName);
  // The name has to stay a single path segment: a slash, a backslash or a dot name would point to
  // another folder.
  if (config.companyName.empty() || config.companyName.find_first_of("/\\") != std::string::npos ||
      config.companyName == "." || config.companyName == "..")
    throw std::runtime_error("\"companyName\" must be one folder name");
  config.location = TextAt(json, "location", config.location);
  if (json.contains("documents")) {
    config.documentsDir = TextAt(json, "documents", "");
    // A relative folder is next to the config file.
    if (config.documentsDir->is_relative()) config.documentsDir = file.parent_path() / *config.documentsDir;
  }
  if (json.contains("provinceBoards")) {
    const Json& boards = json["provinceBoards"];
    if (!boards.is_array()) throw std::runtime_error("\"provinceBoards\" must be an array of integers");
    for (const Json& board : boards) {
      if (!board.is_number_integer()) throw std::runtime_error("\"provinceBoards\" must be an array of integers");
      // The set absorbs repeats: [3, 3, 5] gives two boards.
      config.provinceBoards.insert(board.get<int>());
    }
  }
  return config;
}

}  // namespace Backend
