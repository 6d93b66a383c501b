#pragma once
#include <stdexcept>

namespace ZembraFramework::Utility {

// Input to a decoder (Base64, GZIP, Brotli) that is malformed, truncated or corrupt.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZembraFramework::Utility
