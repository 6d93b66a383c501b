#pragma once
#include <concepts>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "framework/config/cell_text.h"

namespace ZembraFramework {

// A record member that ParseConfig fills from the column with the same title. Declared
// once, next to the record:
//   static std::vector<ConfigProperty<Item>> Properties() {
//     return {{"id", &Item::id}, {"name", &Item::name}};
//   }
// Members are 32-bit integers, 32-bit floats, bools or strings.
template <class Record>
class ConfigProperty {
 public:
  using Member = std::variant<std::int32_t Record::*, float Record::*, bool Record::*, std::string Record::*>;

  template <class Value>
  ConfigProperty(std::string name, Value Record::*member) : name(std::move(name)), member(member) {
    static_assert(std::is_constructible_v<Member, Value Record::*>,
                  "a config property is a 32-bit integer, 32-bit float, bool or string member");
  }

  const std::string& Name() const { return name; }

  // Sets the member from the cell with the lenient conversion (unreadable numbers give 0).
  void Set(Record& record, std::string_view cell) const {
    std::visit(
        [&](auto pointer) {
          using Value = std::remove_reference_t<decltype(record.*pointer)>;
          record.*pointer = *CellText::ParseValue<Value>(cell);
        },
        member);
  }

 private:
  std::string name;
  Member member;
};

// A record type with a default constructor and a Properties() table.
template <class T>
concept PropertyRecord = std::default_initializable<T> && requires {
  { T::Properties() } -> std::ranges::input_range;
  requires std::same_as<std::ranges::range_value_t<decltype(T::Properties())>, ConfigProperty<T>>;
};

}  // namespace ZembraFramework
