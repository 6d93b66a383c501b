#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

// The engine's text form of a vector: "(1.10, 1.10, 1.10)", two decimals each.
std::string ToString(Vector3 v);
// The same text written into the caller's buffer, for paths that must not allocate.
using VectorText = std::span<char, 96>;
std::string_view WriteText(Vector3 v, VectorText out);

}  // namespace Engine
