/*
 * Searches records member by member, which keeps them in the order they were added.
 */
#include "engine/core/data_value.h"

#include <stdexcept>

namespace Engine {
void DataValue::Expected(const char* kind) { throw std::runtime_error(std::string("expected ") + kind); }

const DataValue* DataValue::Find(std::string_view key) const {
  if (!IsRecord()) return nullptr;
  for (const Member& m : std::get<Record>(value))
    if (m.first == key) return &m.second;
  return nullptr;
}

// Throws when the value is neither null nor a record. The returned reference holds only until
// another member is added.
DataValue& DataValue::Set(std::string key, DataValue member) {
  if (IsNull()) value = Record{};
  Record& record = AsRecord();
  for (Member& m : record)
    if (m.first == key) return m.second = std::move(member);
  record.emplace_back(std::move(key), std::move(member));
  return record.back().second;
}

// Kinds must match too: integer 1 and number 1.0 differ, as do records whose members are in
// another order.
bool DataValue::operator==(const DataValue& other) const { return value == other.value; }

}  // namespace Engine
