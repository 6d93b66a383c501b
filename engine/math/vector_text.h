#pragma once
#include <string>

#include "engine/math/vector.h"

namespace Engine {

// The engine's text form of a vector: "(1.10, 1.10, 1.10)", two decimals each.
std::string ToString(Vector3 v);

}  // namespace Engine
