#pragma once
#include <algorithm>
#include <cstddef>

#include "engine/window/gl_api.h"

namespace Engine {

// Gives the bound array buffer fresh storage for at least `bytes`, growing `capacity` by doubling. The old
// storage is orphaned, so the driver need not wait for draws still reading it.
inline void OrphanStreamBuffer(size_t& capacity, size_t bytes) {
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace Engine
