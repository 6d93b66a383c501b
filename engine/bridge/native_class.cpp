/*
 * Keeps a class's static methods in one list keyed by name and parameter kinds; the result kind is
 * no part of the key, so overloads cannot differ in it alone.
 */
#include "engine/bridge/native_class.h"

namespace Engine {

std::string NativeSignature::Describe() const {
  std::string text = "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += NativeTypeName(parameters[i]);
  }
  return text + ") -> " + std::string(NativeTypeName(result));
}

NativeClass& NativeClass::StaticMethod(std::string methodName, NativeSignature signature, Method method) {
  // Dropping the old entry first keeps each key unique. Both the erase and the push can invalidate
  // Entry pointers obtained from Find.
  std::erase_if(methods,
                [&](const Entry& e) { return e.name == methodName && e.signature.parameters == signature.parameters; });
  methods.push_back({std::move(methodName), std::move(signature), std::move(method)});
  return *this;
}

const NativeClass::Entry* NativeClass::Find(std::string_view methodName,
                                            const std::vector<NativeType>& parameters) const {
  for (const auto& e : methods)
    if (e.name == methodName && e.signature.parameters == parameters) return &e;
  return nullptr;
}

}  // namespace Engine
