#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ZembraSDK {

// One value of the cloud archive: its type (a KeyType number), its storage key
// and the value. Written as JSON with the keys "t", "k", "v" in this order.
struct Category {
  int t = 0;
  std::string k;
  std::variant<std::string, int, float> v;

  bool operator==(const Category&) const = default;
};

// {"t":1,"k":"zb_login_times","v":3}; a float is written in its shortest form.
std::string CategoryText(const Category& category);
// None when the text is not a category object (missing or mistyped "t", "k" or "v").
std::optional<Category> ParseCategory(std::string_view text);

}  // namespace ZembraSDK
