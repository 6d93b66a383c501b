#pragma once
// Only for .cpp files: the JSON form of a Category.
#include <nlohmann/json.hpp>
#include <optional>

#include "sdk/services/category.h"

namespace ZembraSDK {

nlohmann::ordered_json CategoryJson(const Category& category);
// fallbackKey stands in for a missing "k" (the pool's own key).
std::optional<Category> CategoryFromJson(const nlohmann::ordered_json& j, const std::string& fallbackKey = {});

}  // namespace ZembraSDK
