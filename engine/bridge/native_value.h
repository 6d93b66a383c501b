#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The kinds of value a native static method takes or returns.
enum class NativeType { None, Bool, Int, Float, String };

std::string_view NativeTypeName(NativeType type);

// One value crossing the native bridge: nothing (a void result), a bool, an
// int, a float or a text.
class NativeValue {
 public:
  NativeValue() = default;
  NativeValue(bool value) : storage(value) {}
  NativeValue(int value) : storage(value) {}
  NativeValue(float value) : storage(value) {}
  NativeValue(double value) : storage(static_cast<float>(value)) {}
  NativeValue(const char* value) : storage(std::string(value)) {}
  NativeValue(std::string_view value) : storage(std::string(value)) {}
  NativeValue(std::string value) : storage(std::move(value)) {}

  NativeType Type() const { return static_cast<NativeType>(storage.index()); }
  bool IsNone() const { return Type() == NativeType::None; }

  // Each throws NativeCallError when the value is of another kind, as a call
  // with a mismatched signature fails on the real bridge.
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  const std::string& AsString() const;

  // For log lines: true, 2102, 300, "openid".
  std::string Describe() const;

  bool operator==(const NativeValue& other) const = default;

 private:
  // The order matches NativeType.
  std::variant<std::monostate, bool, int, float, std::string> storage;
};

using NativeArgs = std::vector<NativeValue>;

}  // namespace Engine
