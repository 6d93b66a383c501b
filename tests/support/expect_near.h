#pragma once
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Testing {

// Component-wise closeness, for positions, sizes and directions that went through float arithmetic.
inline void ExpectNear(Engine::Vector2 got, Engine::Vector2 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

inline void ExpectNear(Engine::Vector3 got, Engine::Vector3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The same rotation: q and -q turn alike, so the sign does not matter.
inline void ExpectNear(Engine::Quaternion got, Engine::Quaternion want, float tolerance = 1e-4f) {
  const float dot = got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w;
  EXPECT_NEAR(std::abs(dot), 1.0f, tolerance) << "rotations differ";
}

}  // namespace Testing
