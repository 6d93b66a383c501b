#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/native_value.h"

namespace Engine {

// The parameter and result kinds of a native static method; a call matches a
// method only when its arguments and the result it asks for match exactly.
struct NativeSignature {
  std::vector<NativeType> parameters;
  NativeType result = NativeType::None;

  // "(bool, float) -> void"
  std::string Describe() const;
};

// A native class as the bridge sees it: a name and its static methods.
// Methods may be overloaded on their parameters.
class NativeClass {
 public:
  // Receives arguments already checked against the signature; returns a value of
  // the signature's result kind. It may throw to report a native failure.
  using Method = std::function<NativeValue(const NativeArgs&)>;

  struct Entry {
    std::string name;
    NativeSignature signature;
    Method method;
  };

  explicit NativeClass(std::string name) : name(std::move(name)) {}

  NativeClass& StaticMethod(std::string methodName, NativeSignature signature, Method method);

  const std::string& Name() const { return name; }
  const std::vector<Entry>& Methods() const { return methods; }
  // The method whose name and parameter kinds match, or null.
  const Entry* Find(std::string_view methodName, const std::vector<NativeType>& parameters) const;

 private:
  std::string name;
  std::vector<Entry> methods;
};

}  // namespace Engine
