#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace ZembraSDK {

// A score as the game hands it over: any JSON scalar (null, a boolean, a
// number or a text). The backend and the game agree on what it means.
using RankValue = std::variant<std::nullptr_t, bool, int, std::int64_t, double, std::string>;

}  // namespace ZembraSDK
