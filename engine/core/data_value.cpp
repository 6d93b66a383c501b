/*
 * Checks the kind before each typed read, so a mismatch raises a readable message instead of
 * std::bad_variant_access. Records are plain vectors searched in order, which preserves member
 * order at the cost of linear lookups.
 */
#include "engine/core/data_value.h"

#include <stdexcept>

namespace Engine {
namespace {

[[noreturn]] void Expected(const char* kind) { throw std::runtime_error(std::string("expected ") + kind); }

}  // namespace

bool DataValue::AsBool() const {
  if (!IsBool()) Expected("true or false");
  return std::get<bool>(value);
}

std::int64_t DataValue::AsInteger() const {
  if (!IsInteger()) Expected("an integer");
  return std::get<std::int64_t>(value);
}

double DataValue::AsNumber() const {
  // Integers are stored as int64, so they need their own branch before the double is read. Beyond
  // 2^53 the conversion may round.
  if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value));
  if (!IsNumber()) Expected("a number");
  return std::get<double>(value);
}

const std::string& DataValue::AsText() const {
  if (!IsText()) Expected("a string");
  return std::get<std::string>(value);
}

const DataValue::List& DataValue::AsList() const {
  if (!IsList()) Expected("an array");
  return std::get<List>(value);
}

DataValue::List& DataValue::AsList() {
  if (!IsList()) Expected("an array");
  return std::get<List>(value);
}

const DataValue::Record& DataValue::AsRecord() const {
  if (!IsRecord()) Expected("an object");
  return std::get<Record>(value);
}

DataValue::Record& DataValue::AsRecord() {
  if (!IsRecord()) Expected("an object");
  return std::get<Record>(value);
}

const DataValue* DataValue::Find(std::string_view key) const {
  if (!IsRecord()) return nullptr;
  for (const Member& m : std::get<Record>(value))
    if (m.first == key) return &m.second;
  return nullptr;
}

DataValue& DataValue::Set(std::string key, DataValue member) {
  // Only null turns into a record; on any other kind, such as a list, AsRecord throws and the
  // value stays as it was.
  if (IsNull()) value = Record{};
  Record& record = AsRecord();
  for (Member& m : record)
    if (m.first == key) return m.second = std::move(member);
  // Growing the vector can move its members, so references from earlier Set or Find calls may
  // dangle after a new key is added.
  record.emplace_back(std::move(key), std::move(member));
  return record.back().second;
}

// The kinds must match too: integer 1 differs from number 1.0, and records with the same members
// in another order are unequal.
bool DataValue::operator==(const DataValue& other) const { return value == other.value; }

}  // namespace Engine
