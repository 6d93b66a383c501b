#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/config/config_parse_error.h"
#include "framework/config/enum_names.h"

namespace ZembraFramework {

// Conversions of table cells to field values.
class CellText {
 public:
  CellText() = delete;

  // Without leading and trailing ASCII white space (a trailing carriage return included).
  static std::string_view Trim(std::string_view text);

  // A decimal integer with optional sign and surrounding white space that fits T.
  template <std::integral T>
  static std::optional<T> ReadInteger(std::string_view cell) {
    const std::string_view digits = WithoutPlus(Trim(cell));
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  }

  // A finite decimal number (digits, ".", exponent) with optional sign and surrounding white space.
  static std::optional<float> ReadFloat(std::string_view cell);
  static std::optional<double> ReadDouble(std::string_view cell);

  // "True" or "False" in any letter case, surrounding white space allowed.
  static std::optional<bool> ReadBool(std::string_view cell);

  // The lenient conversion of property tables: 0, 0, false for unreadable 32-bit integer,
  // 32-bit float and bool cells; a string is the cell unchanged; any other type gives none.
  template <class T>
  static std::optional<T> ParseValue(std::string_view cell) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return ReadInteger<std::int32_t>(cell).value_or(0);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return std::string(cell);
    } else if constexpr (std::is_same_v<T, float>) {
      return ReadFloat(cell).value_or(0.f);
    } else if constexpr (std::is_same_v<T, bool>) {
      return ReadBool(cell).value_or(false);
    } else {
      return std::nullopt;
    }
  }

  // The strict conversion of bound fields: throws ConfigParseError for a cell that does not
  // read as T. Enumerations take a number in their range or a member name with exact case.
  template <class T>
  static T Convert(const std::string& cell) {
    if constexpr (std::is_same_v<T, std::string>) {
      return cell;
    } else if constexpr (std::is_same_v<T, bool>) {
      return Required(ReadBool(cell), cell, "a bool");
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                         std::is_same_v<T, unsigned char> || std::is_same_v<T, char8_t> ||
                         std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>) {
      static_assert(!sizeof(T*), "character fields need a customProc");
    } else if constexpr (std::integral<T>) {
      return Required(ReadInteger<T>(cell), cell, "an integer in range");
    } else if constexpr (std::is_same_v<T, float>) {
      return Required(ReadFloat(cell), cell, "a number");
    } else if constexpr (std::is_same_v<T, double>) {
      return Required(ReadDouble(cell), cell, "a number");
    } else if constexpr (NamedEnum<T>) {
      return ConvertEnum<T>(cell);
    } else {
      static_assert(!sizeof(T*), "this field type needs a customProc (or an EnumNames table for an enumeration)");
    }
  }

 private:
  static std::string_view WithoutPlus(std::string_view text) {
    // from_chars takes no "+"; one is allowed right before a digit.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    return text;
  }

  [[noreturn]] static void Reject(const std::string& cell, std::string_view expected) {
    throw ConfigParseError("\"" + cell + "\" is not " + std::string(expected));
  }

  template <class T>
  static T Required(std::optional<T> value, const std::string& cell, std::string_view expected) {
    if (!value) Reject(cell, expected);
    return *value;
  }

  template <NamedEnum E>
  static E ConvertEnum(const std::string& cell) {
    using Underlying = std::underlying_type_t<E>;
    if (const auto number = ReadInteger<std::int32_t>(cell)) {
      if (!std::in_range<Underlying>(*number)) Reject(cell, "in the enumeration's range");
      return static_cast<E>(static_cast<Underlying>(*number));
    }
    const std::string_view name = Trim(cell);
    for (const EnumName<E>& member : EnumNames(E{})) {
      if (member.name == name) return member.value;
    }
    Reject(cell, "a member of the enumeration");
  }
};

}  // namespace ZembraFramework
