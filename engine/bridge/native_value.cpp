/*
 * Reads and prints the tagged value, relying throughout on the variant's alternatives standing in
 * the same order as NativeType, so that an index converts straight to a kind.
 */
#include "engine/bridge/native_value.h"

#include <charconv>

#include "engine/bridge/native_call_error.h"

namespace Engine {
namespace {

// The reference points into the caller's storage, so it lasts only as long as that value is
// neither changed nor destroyed.
template <class T>
const T& Expect(const std::variant<std::monostate, bool, int, float, std::string>& storage, NativeType wanted) {
  if (const T* value = std::get_if<T>(&storage)) return *value;
  throw NativeCallError("expected a native " + std::string(NativeTypeName(wanted)) + ", got " +
                        std::string(NativeTypeName(static_cast<NativeType>(storage.index()))));
}

}  // namespace

std::string_view NativeTypeName(NativeType type) {
  switch (type) {
    case NativeType::None:
      return "void";
    case NativeType::Bool:
      return "bool";
    case NativeType::Int:
      return "int";
    case NativeType::Float:
      return "float";
    case NativeType::String:
      return "string";
  }
  return "?";
}

bool NativeValue::AsBool() const { return Expect<bool>(storage, NativeType::Bool); }
int NativeValue::AsInt() const { return Expect<int>(storage, NativeType::Int); }
// No conversion between kinds: a value holding the int 3 throws "expected a native float, got int"
// here.
float NativeValue::AsFloat() const { return Expect<float>(storage, NativeType::Float); }
const std::string& NativeValue::AsString() const { return Expect<std::string>(storage, NativeType::String); }

std::string NativeValue::Describe() const {
  switch (Type()) {
    case NativeType::None:
      return "void";
    case NativeType::Bool:
      return std::get<bool>(storage) ? "true" : "false";
    case NativeType::Int:
      return std::to_string(std::get<int>(storage));
    case NativeType::Float: {
      char buffer[32];
      // Without a precision, to_chars writes the shortest text that reads back as the same float,
      // so 300.0f gives "300", not "300.000000".
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(storage));
      return ec == std::errc{} ? std::string(buffer, end) : "?";
    }
    case NativeType::String:
      // The quotes tell the text "300" from the number 300 in a log line.
      return "\"" + std::get<std::string>(storage) + "\"";
  }
  return "?";
}

}  // namespace Engine
