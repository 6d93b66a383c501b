#pragma once
#include "engine/core/component.h"

namespace Engine {

// Marks a canvas whose elements take pointer hits.
class GraphicRaycaster : public Component {};

}  // namespace Engine
