#pragma once
// Only for .cpp files that read JSON: the one way outside JSON text becomes a
// value (files, stored text, replies, scripts).
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Engine {

// Far beyond any file or reply of ours, far below what copying, writing or
// converting a value can recurse through on the stack.
inline constexpr std::size_t MaxJsonDepth = 512;

// As the library's own parse: with exceptions, malformed text throws its
// parse_error (a number no double holds its out_of_range); without, the value
// is discarded. Text nesting deeper than MaxJsonDepth fails the same way, as
// a parse_error, before anything deeper is built.
template <class Value>
Value ParseJson(std::string_view text, bool allowExceptions = true);

extern template nlohmann::json ParseJson<nlohmann::json>(std::string_view, bool);
extern template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, bool);

}  // namespace Engine
