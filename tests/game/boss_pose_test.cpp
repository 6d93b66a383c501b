/*
 * Plays the boss stage after a low and a high score and measures how far the boss's parts tilt in
 * its walk, its hits and its fall. Fight() leaves a level with the score, loads the stage, finds
 * the boss and presses the button; the cases then step frames and watch the animator's flags. Each
 * wait for a flag has a frame limit and an assertion after it, so a flag that stays unset fails
 * the case instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "game/boss/boss.h"
#include "tests/game/game_scene_test.h"

namespace {

// The boss stage's boss, acted out on its parts.
class BossPoseTest : public Testing::GameSceneTest {
 protected:
  // The stage after a level that rounded to `score`, the fight begun.
  void Fight(int score) {
    LeaveLevel(300, score);
    Load("Boss");
    boss = world->FindFirst<Boss>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(Part("Body/ArmLeft") && Part("Body/ArmRight") && Part("Body/Head"));
    Seconds(0.5f);
    EXPECT_LT(Tilt(Part("Body/ArmLeft")), 1e-4f) << "standing still before the fight";
    EXPECT_LT(Tilt(Part("Body")), 1e-4f);
    Click("Canvas/FightButton");
  }
  Engine::Transform* Part(const char* path) { return boss->GetTransform().Find(path); }
  // Leaves out y, so a turn about the upright axis alone gives 0. A lean of 60 degrees about x
  // gives sin(30°), which is 0.5.
  static float Tilt(Engine::Transform* t) { return std::abs(t->LocalRotation().x) + std::abs(t->LocalRotation().z); }

  Boss* boss = nullptr;
};

TEST_F(BossPoseTest, AnUnbeatenBossSwingsItsArmsAsItWalksAtTheEater) {
  Fight(0);
  for (int frame = 0; frame < 10 * 60 && !boss->anim->GetBool("Walk"); ++frame) Step();
  ASSERT_TRUE(boss->anim->GetBool("Walk"));
  float largest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    largest = std::max(largest, Tilt(Part("Body/ArmLeft")));
    EXPECT_NEAR(Part("Body/ArmLeft")->LocalRotation().x, -Part("Body/ArmRight")->LocalRotation().x, 1e-4f)
        << "the arms swing against each other";
  }
  EXPECT_GT(largest, 0.2f) << "a swing of tens of degrees";
}

TEST_F(BossPoseTest, HitsRockItBackAndABeatenBossTopplesAndStaysDown) {
  Fight(9999);
  float rocked = 0;
  for (int frame = 0; frame < 15 * 60 && !boss->anim->GetBool("Die"); ++frame) {
    Step();
    // Keeps the peak, as a rock may be over before the fall begins.
    rocked = std::max(rocked, Tilt(Part("Body")));
  }
  ASSERT_TRUE(boss->anim->GetBool("Die"));
  EXPECT_GT(rocked, 0.05f) << "the volley's hits rock the body back";
  Seconds(1);
  EXPECT_GT(Tilt(Part("Body")), 0.5f) << "lying over";
  const float lying = Part("Body")->LocalRotation().x;
  Seconds(1);
  EXPECT_FLOAT_EQ(Part("Body")->LocalRotation().x, lying) << "and staying down";
}

}  // namespace
