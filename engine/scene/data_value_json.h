#pragma once
// Only for .cpp files that read or write JSON: DataValue from and to the library's values.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_value.h"

namespace Engine {

// Integers that do not fit 64 signed bits become numbers.
DataValue DataFromJson(const nlohmann::json& json);
DataValue DataFromJson(const nlohmann::ordered_json& json);
// A number that JSON cannot hold (infinite or not a number) is written as null.
nlohmann::json DataToJson(const DataValue& value);
nlohmann::ordered_json DataToOrderedJson(const DataValue& value);

}  // namespace Engine
