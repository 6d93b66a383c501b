#pragma once
// JSON text read straight into plain data, for the large texts the engine reads
// itself (scene and prefab files): the library reads, but builds no value of its own.
#include <stdexcept>
#include <string_view>

#include "engine/core/data_value.h"

namespace Engine {

// Malformed text (the library's message, naming the line and column), a number
// no double holds, a NUL byte, text nesting deeper than MaxJsonDepth
// (engine/scene/json_text.h).
class JsonDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text must be one JSON value (whitespace around it only). Integers
// that do not fit 64 signed bits become numbers; of a name given twice in one
// object the last value holds. Throws JsonDataError.
DataValue ParseJsonData(std::string_view text);

}  // namespace Engine
