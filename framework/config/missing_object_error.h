#pragma once
#include <stdexcept>

namespace ZembraFramework {

// An asset or object that was asked for and does not exist.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZembraFramework
