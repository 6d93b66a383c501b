/*
 * Formats through a fixed stack buffer, so snprintf cuts very long numbers short instead of
 * overrunning.
 */
#include "engine/math/vector_text.h"

#include <cstdio>

namespace Engine {

std::string ToString(Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

}  // namespace Engine
