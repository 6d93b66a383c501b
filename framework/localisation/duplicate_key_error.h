#pragma once
#include <stdexcept>

namespace ZembraFramework {

// A key or name that must be unique was found twice (texts across language
// tables, sprites across atlases).
class DuplicateKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZembraFramework
