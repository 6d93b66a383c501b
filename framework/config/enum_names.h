#pragma once
#include <concepts>
#include <ranges>
#include <string_view>
#include <type_traits>

namespace ZembraFramework {

// One member of an enumeration's name table.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// A scoped enumeration that declares its name table next to itself, found by
// argument-dependent lookup:
//   enum class Rarity { Common, Rare };
//   constexpr std::array<ZembraFramework::EnumName<Rarity>, 2> EnumNames(Rarity) {
//     return {{{"Common", Rarity::Common}, {"Rare", Rarity::Rare}}};
//   }
// Scoped only: their fixed underlying type makes every number in its range a valid value.
template <class E>
concept NamedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>> && requires(E e) {
  { EnumNames(e) } -> std::ranges::input_range;
  requires std::same_as<std::ranges::range_value_t<decltype(EnumNames(e))>, EnumName<E>>;
};

}  // namespace ZembraFramework
