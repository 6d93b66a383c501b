/*
 * Checks how the player runs, turns, falls and is followed by the camera, using scripted joystick
 * input in the sandbox scene. Distances are compared with the controller's own speed, and camera
 * offsets with the follower's own distance and height, so retuning those values does not by itself
 * break the comparisons. Frames are stepped before a measurement so that an earlier fall or camera
 * ease does not get mixed into it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"
#include "tests/game/level_test.h"

namespace {

class PlayerMovementTest : public Testing::LevelTest {
 protected:
  // Lets the eater settle on the ground, then drags right for one second.
  float DistanceInOneSecond(float scale) {
    player->GetTransform().SetLocalScale({scale, scale, scale});
    // The centre starts half the scale above the ground plus a small gap: 0.6 at scale 1 and 1.1
    // at scale 2. A fixed height would put a large eater into the ground.
    player->GetTransform().SetPosition({0, scale * 0.5f + 0.1f, 0});
    Step(30);
    const float before = PlayerPosition().x;
    // Drag adds one frame for the press and one for the release to these 60, so callers compare
    // with a tolerance.
    Drag(150, 0, 60);
    return PlayerPosition().x - before;
  }
};

TEST_F(PlayerMovementTest, TheEaterRunsAtSpeedTimesScaleAndTwiceAsFarAtScaleTwo) {
  const float speed = player->GetComponent<PlayerController>()->speed;
  ASSERT_GT(speed, 0);
  const float one = DistanceInOneSecond(1);
  // The stick steers from the frame after the press; the controller may read it one frame late.
  EXPECT_NEAR(one, speed * 1.0f, speed * 2.0f / 60.0f);
  EXPECT_NEAR(PlayerPosition().z, 0, 1e-3f);

  // The second run needs a new world, and the player must be found again because the old pointer
  // belongs to the previous one.
  Restart();
  world->LoadSceneNow("Sandbox");
  player = world->Find("Player");
  const float two = DistanceInOneSecond(2);
  // Dividing the two distances cancels the speed, so this holds for whatever value the controller
  // has.
  EXPECT_NEAR(two / one, 2.0f, 0.02f);
}

TEST_F(PlayerMovementTest, TheEaterFacesItsRunAndKeepsItsFacingWhenTheStickIsCentred) {
  Step(30);
  Drag(0, 150, 10);  // joystick up: world +z
  const Engine::Vector3 facing = player->GetTransform().Forward();
  EXPECT_NEAR(facing.z, 1, 1e-4f);
  // The pointer is pressed but not moved, so the stick gives no direction; the eater must keep
  // facing +z instead of turning to a default.
  Engine::Input::ScriptPointerDown({500, 500});
  Step(5);
  EXPECT_NEAR(player->GetTransform().Forward().z, 1, 1e-4f);
}

TEST_F(PlayerMovementTest, OffTheGroundTheEaterFallsFasterEveryFrameAndLandsOnTheGround) {
  player->GetTransform().SetPosition({0, 5, 0});
  Step();
  const float first = player->GetComponent<PlayerController>()->moveDirection.y;
  Step();
  const float second = player->GetComponent<PlayerController>()->moveDirection.y;
  // Falling is negative y, so a faster fall is a smaller number.
  EXPECT_LT(second, first);
  Step(120);
  EXPECT_NEAR(PlayerPosition().y, 0.5f, 0.15f);
  // The fall speed must not go on building up while the eater stands on the ground, or it would
  // drop at once when stepping off an edge.
  EXPECT_LE(std::abs(player->GetComponent<PlayerController>()->moveDirection.y), 1.0f);
}

TEST_F(PlayerMovementTest, TheCameraSettlesBehindAndAboveTheEater) {
  const auto* follow = world->Find("Main Camera")->GetComponent<CameraFollow>();
  ASSERT_NE(follow, nullptr);
  Step(600);
  const auto* collider = player->GetComponent<Engine::Collider>();
  // The offsets scale with the diagonal of the collider's bounds: a 1 by 1 by 1 box gives about
  // 1.73, and a box twice as large doubles both distance and height.
  const float s = collider->Bounds().Size().Magnitude();
  const Engine::Vector3 f = follow->GetTransform().Forward();
  const Engine::Vector3 eater = PlayerPosition();
  const Engine::Vector3 camera = follow->GetTransform().Position();
  EXPECT_NEAR(camera.x, eater.x - f.x * s * follow->distance, 1e-2f);
  EXPECT_NEAR(camera.y, eater.y + s * follow->height, 1e-2f);
  EXPECT_NEAR(camera.z, eater.z - f.z * s * follow->distance, 1e-2f);
}

// A growth moves the camera back in an ease, not a jump: each frame covers a
// small share of what is left, and it arrives within a second or so.
TEST_F(PlayerMovementTest, AfterAGrowthTheCameraBacksAwaySmoothly) {
  const auto* follow = world->Find("Main Camera")->GetComponent<CameraFollow>();
  ASSERT_NE(follow, nullptr);
  Step(600);
  const Engine::Vector3 before = follow->GetTransform().Position();
  // This first growth only finds out where the camera ends up. The scale is then halved again and
  // the growth repeated, this time watched frame by frame against that known end point.
  player->GetTransform().SetLocalScale(player->GetTransform().LocalScale() * 2);
  Step(300);
  const Engine::Vector3 settled = follow->GetTransform().Position();
  const float way = (settled - before).Magnitude();
  ASSERT_GT(way, 1) << "a bigger eater is watched from further away";
  player->GetTransform().SetLocalScale(player->GetTransform().LocalScale() * 0.5f);
  // The camera needs time to return near its first position, because the loop below starts by
  // assuming the whole way is left.
  Step(300);
  player->GetTransform().SetLocalScale(player->GetTransform().LocalScale() * 2);
  float left = way, largestStep = 0;
  Engine::Vector3 last = follow->GetTransform().Position();
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    const Engine::Vector3 now = follow->GetTransform().Position();
    largestStep = std::max(largestStep, (now - last).Magnitude());
    const float remaining = (settled - now).Magnitude();
    EXPECT_LE(remaining, left + 1e-4f) << "never away from where it is going";
    left = remaining;
    last = now;
  }
  // For a way of 10 units, no frame may cover 1.5 or more, and after 90 frames less than 0.5 may
  // remain.
  EXPECT_LT(largestStep, way * 0.15f) << "no frame jumps a large part of the way";
  EXPECT_LT(left, way * 0.05f) << "there within a second and a half";
}

}  // namespace
