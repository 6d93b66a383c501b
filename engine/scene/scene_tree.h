#pragma once
// The parsed form behind SceneData, for the engine's own instantiation code.
#include <nlohmann/json.hpp>

#include "engine/scene/scene_data.h"

namespace Engine {

struct SceneData::Tree {
  nlohmann::json json;
};

}  // namespace Engine
