#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// Plain data: null, a boolean, an integer, a number, a text, a list, or a record
// of named members kept in the order they were added. Scene fields are read from
// and written as these, so interfaces do not depend on a data format; the loaders
// convert from and to the files' JSON.
class DataValue {
 public:
  using List = std::vector<DataValue>;
  using Member = std::pair<std::string, DataValue>;
  using Record = std::vector<Member>;
  enum class Kind { Null, Bool, Integer, Number, Text, List, Record };

  DataValue() = default;
  DataValue(std::nullptr_t) {}
  DataValue(bool v) : value(v) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) DataValue(T v) : value(static_cast<std::int64_t>(v)) {}
  DataValue(double v) : value(v) {}
  DataValue(float v) : value(static_cast<double>(v)) {}
  DataValue(std::string v) : value(std::move(v)) {}
  DataValue(std::string_view v) : value(std::string(v)) {}
  DataValue(const char* v) : value(std::string(v)) {}
  DataValue(List v) : value(std::move(v)) {}
  DataValue(Record v) : value(std::move(v)) {}
  // A record literal: DataValue{{"step", 3}, {"name", "x"}}. Lists are spelled DataValue::List{...}.
  DataValue(std::initializer_list<Member> members) : value(Record(members)) {}

  Kind GetKind() const { return static_cast<Kind>(value.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsInteger() const { return GetKind() == Kind::Integer; }
  // An integer or a number.
  bool IsNumber() const { return IsInteger() || GetKind() == Kind::Number; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsList() const { return GetKind() == Kind::List; }
  bool IsRecord() const { return GetKind() == Kind::Record; }

  // Each throws std::runtime_error naming the expected kind when the value is of another.
  // Inline: scene loading reads every value of a file through these.
  bool AsBool() const { return Get<bool>("true or false"); }
  std::int64_t AsInteger() const { return Get<std::int64_t>("an integer"); }
  // An integer reads as a number too.
  double AsNumber() const {
    if (IsInteger()) return static_cast<double>(*std::get_if<std::int64_t>(&value));
    return Get<double>("a number");
  }
  const std::string& AsText() const { return Get<std::string>("a string"); }
  const List& AsList() const { return Get<List>("an array"); }
  List& AsList() { return const_cast<List&>(std::as_const(*this).AsList()); }
  const Record& AsRecord() const { return Get<Record>("an object"); }
  Record& AsRecord() { return const_cast<Record&>(std::as_const(*this).AsRecord()); }

  // A record's member, or null when absent (or when this is no record).
  const DataValue* Find(std::string_view key) const;
  // Sets a record's member, adding it at the end when new; a null value becomes an empty record first.
  DataValue& Set(std::string key, DataValue member);

  bool operator==(const DataValue& other) const;

 private:
  [[noreturn]] static void Expected(const char* kind);
  template <class T>
  const T& Get(const char* kind) const {
    const T* held = std::get_if<T>(&value);
    if (!held) [[unlikely]]
      Expected(kind);
    return *held;
  }
  std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Record> value;
};

}  // namespace Engine
