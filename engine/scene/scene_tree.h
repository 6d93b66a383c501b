#pragma once
// The parsed form behind SceneData, for the engine's own instantiation code.
#include "engine/core/data_value.h"
#include "engine/scene/scene_data.h"

namespace Engine {

struct SceneData::Tree {
  DataValue file;  // a record with an "objects" list, checked when parsed
  const DataValue::List& Objects() const { return file.Find("objects")->AsList(); }
};

}  // namespace Engine
