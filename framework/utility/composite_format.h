#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ZembraFramework::Utility {

// A format text that CompositeFormat does not accept.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Fills a composite format with integers. Understood: "{N}" (the N-th argument),
// "{N:00}" (zero-padded to as many digits as there are zeros; a minus sign goes
// in front) and the escapes "{{" and "}}". Anything else throws FormatError.
std::string CompositeFormat(std::string_view format, std::initializer_list<std::int64_t> args);

}  // namespace ZembraFramework::Utility
