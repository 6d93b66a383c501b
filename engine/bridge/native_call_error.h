#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A failed native call: a missing class or method, a signature that does not
// match, or an exception raised by the native method itself.
class NativeCallError : public std::runtime_error {
 public:
  explicit NativeCallError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
