#pragma once
#include <stdexcept>

namespace ZembraFramework {

// A configuration table that cannot be read into records: bad titles, missing
// columns, short rows, cells that do not convert, failing custom processors.
class ConfigParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZembraFramework
