#include "sdk/services/category.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "engine/scene/json_text.h"
#include "sdk/services/category_json.h"

namespace ZembraSDK {
namespace {

// 0.8f as 0.8, not as the double 0.800000011920929.
nlohmann::ordered_json FloatJson(float value) {
  char buffer[32];
  // The last byte is held back for the terminator that strtod needs. A whole float such as 3.0f
  // passes through as "3" but returns as a double, so it is written 3.0 and read back as a float.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc{}) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace

nlohmann::ordered_json CategoryJson(const Category& category) {
  nlohmann::ordered_json j;
  j["t"] = category.t;
  j["k"] = category.k;
  std::visit(
      [&j](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, float>)
          j["v"] = FloatJson(value);
        else
          j["v"] = value;
      },
      category.v);
  return j;
}

std::optional<Category> CategoryFromJson(const nlohmann::ordered_json& j, const std::string& fallbackKey) {
  if (!j.is_object()) return std::nullopt;
  auto t = j.find("t");
  auto k = j.find("k");
  auto v = j.find("v");
  if (t == j.end() || !t->is_number_integer() || v == j.end()) return std::nullopt;
  Category category;
  category.t = t->get<int>();
  // The fallback serves only an absent "k"; one that is present but not a string is refused even
  // when a fallback is given.
  if (k != j.end() && k->is_string())
    category.k = k->get<std::string>();
  else if (k == j.end() && !fallbackKey.empty())
    category.k = fallbackKey;
  else
    return std::nullopt;
  // Integers are tested before numbers in general, because is_number accepts them too. 3000000000
  // does not fit an int and so becomes a float.
  if (v->is_string())
    category.v = v->get<std::string>();
  else if (v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX)
    category.v = v->get<int>();
  else if (v->is_number())
    category.v = v->get<float>();
  else
    return std::nullopt;
  return category;
}

std::string CategoryText(const Category& category) {
  return CategoryJson(category).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<Category> ParseCategory(std::string_view text) {
  nlohmann::ordered_json j = Engine::ParseJson<nlohmann::ordered_json>(text, false);
  if (j.is_discarded()) return std::nullopt;
  return CategoryFromJson(j);
}

}  // namespace ZembraSDK
