#pragma once
#include <string>
#include <variant>

namespace Engine {

// A stored preference: a 32-bit int, a 32-bit float or a string.
using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  bool operator==(const PreferenceEntry&) const = default;
};

}  // namespace Engine
