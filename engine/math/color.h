/*
 * Four float channels, all 1 unless set, compared exactly.
 */
#pragma once

namespace Engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
