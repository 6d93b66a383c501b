/*
 * Formats a vector into a caller's buffer; ToString copies that view out of a local array before
 * it goes away.
 */
#include "engine/math/vector_text.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

std::string_view WriteText(Vector3 v, VectorText out) {
  const int n = std::snprintf(out.data(), out.size(), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                              static_cast<double>(v.y), static_cast<double>(v.z));
  // snprintf reports the uncut length, so it is capped at 95, before the terminator.
  return {out.data(), n < 0 ? 0 : std::min(static_cast<std::size_t>(n), out.size() - 1)};
}

std::string ToString(Vector3 v) {
  char text[96];
  return std::string(WriteText(v, text));
}

}  // namespace Engine
