#pragma once
#include <optional>
#include <string>

#include "sdk/services/rank_value.h"

namespace ZembraSDK {

// The form value "rankContents" of a score submission: the JSON object
// {key: value}, UTF-8, in Base64. None when the key or a text value is not
// UTF-8 (then error says why).
std::optional<std::string> RankContent(const std::string& key, const RankValue& value, std::string& error);

}  // namespace ZembraSDK
