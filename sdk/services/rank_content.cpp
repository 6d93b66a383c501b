#include "sdk/services/rank_content.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "framework/utility/ecryption.h"

namespace ZembraSDK {

std::optional<std::string> RankContent(const std::string& key, const RankValue& value, std::string& error) {
  try {
    nlohmann::json content = nlohmann::json::object();
    content[key] = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
    // dump refuses text that is not UTF-8, so the backend never gets a broken object.
    return ZembraFramework::Utility::Ecryption::Base64Encrypt(content.dump());
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace ZembraSDK
