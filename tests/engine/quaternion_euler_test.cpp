// Euler angles turn about z first, then x, then y (all in the parent's axes):
// with more than one axis at once the order decides where a vector ends up.
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionEuler, TurnsAboutZThenXThenY) {
  const struct {
    const char* name;
    Vector3 euler, vector, expected;
  } cases[] = {
      // One axis at a time: pitch turns forward down, yaw turns it right, roll turns right up.
      {"x alone", {90, 0, 0}, Vector3::Forward(), {0, -1, 0}},
      {"y alone", {0, 90, 0}, Vector3::Forward(), {1, 0, 0}},
      {"z alone", {0, 0, 90}, Vector3::Right(), {0, 1, 0}},
      // x before y: forward goes down and stays there (y first would turn it right).
      {"x and y", {90, 90, 0}, Vector3::Forward(), {0, -1, 0}},
      // z before y: up rolls to the left, which the yaw turns forward.
      {"z and y", {0, 90, 90}, Vector3::Up(), {0, 0, 1}},
      // z before x: right rolls up, which the pitch turns forward.
      {"z and x", {90, 0, 90}, Vector3::Right(), {0, 0, 1}},
      {"all three", {90, 90, 90}, Vector3::Right(), {1, 0, 0}},
      {"all three, forward", {30, 45, 60}, Vector3::Forward(), {0.61237244f, -0.5f, 0.61237244f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Quaternion::Euler(c.euler) * c.vector, c.expected);
  }
}

TEST(QuaternionEuler, EulerAnglesGiveBackAnglesAboutSeveralAxes) {
  for (const Vector3 euler : {Vector3{30, 45, 60}, Vector3{10, 200, 300}, Vector3{80, 10, 350}, Vector3{0, 90, 90}}) {
    SCOPED_TRACE(testing::Message() << euler.x << " " << euler.y << " " << euler.z);
    ExpectNear(Quaternion::Euler(euler).EulerAngles(), euler, 1e-3f);
  }
}

}  // namespace
}  // namespace Engine
