#pragma once
#include <concepts>
#include <functional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/config/cell_text.h"

namespace ZembraFramework {

// Binds a record field to a column title for ParseByAttribute. Declared once, next to the record:
//   static std::vector<CsvField<Item>> CsvFields() {
//     return {{"id", &Item::id}, {"kind", &Item::kind}, {"tags", &Item::tags, &Item::ParseTags}};
//   }
// Without a customProc the cell converts strictly to the field's type (integers, floating-point
// numbers, bools, strings, enumerations with EnumNames). A customProc is a method of the record
// (or any callable) taking the cell text and returning the field's value.
template <class Record>
class CsvField {
 public:
  template <class Value>
  CsvField(std::string title, Value Record::*member)
      : title(std::move(title)),
        assign([member](Record& record, const std::string& cell) { record.*member = CellText::Convert<Value>(cell); }) {
  }

  template <class Value, class Proc>
  requires std::invocable<const Proc&, Record&, const std::string&> &&
      std::assignable_from<Value&, std::invoke_result_t<const Proc&, Record&, const std::string&>>
      CsvField(std::string title, Value Record::*member, Proc customProc)
      : title(std::move(title)), assign([member, customProc](Record& record, const std::string& cell) {
          record.*member = std::invoke(customProc, record, cell);
        }) {}

  const std::string& Title() const { return title; }

  // Fills the field of `record` from `cell`; throws whatever the conversion or the customProc throws.
  void Assign(Record& record, const std::string& cell) const { assign(record, cell); }

 private:
  std::string title;
  std::function<void(Record&, const std::string&)> assign;
};

// A record type with a default constructor and a CsvFields() table.
template <class T>
concept CsvRecord = std::default_initializable<T> && requires {
  { T::CsvFields() } -> std::ranges::input_range;
  requires std::same_as<std::ranges::range_value_t<decltype(T::CsvFields())>, CsvField<T>>;
};

}  // namespace ZembraFramework
