#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vector_text.h"
#include "game/player/field_guard.h"
#include "game/player/joystick.h"
#include "tests/game/game_level_test.h"

namespace {

// Level 1 as generated: four walls around the field and blocks on it.
class FieldEdgeTest : public Testing::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    LoadLevel(0);
    manager->StartGame();
    Step();
  }
  // The walls and the first four blocks (every level has at least four) still standing.
  std::vector<std::string> Obstacles() const {
    std::vector<std::string> names;
    for (const char* name :
         {"Wall North", "Wall South", "Wall East", "Wall West", "Block 1", "Block 2", "Block 3", "Block 4"})
      if (Engine::GameObject* o = world->Find(name); o && !o->IsDestroyed() && o->ActiveInHierarchy())
        names.push_back(name);
    return names;
  }
  // Holds the stick in one direction for a number of frames.
  void Steer(Engine::Vector2 direction, int frames) {
    Joystick* stick = world->FindFirst<Joystick>();
    for (int i = 0; i < frames; ++i) {
      stick->direction = direction;
      Step();
    }
  }
  bool OnField() const {
    const Engine::Vector3 p = Player().GetTransform().Position();
    return p.y > 0 && std::abs(p.x) < 40 && std::abs(p.z) < 40;
  }
};

// At scale 3.5 the eater's diagonal (6.06) is above every block's (4.95-6.0).
TEST_F(FieldEdgeTest, AGrownEaterRunningIntoABlockLeavesTheWallsStandingAndStaysOnTheField) {
  const std::vector<std::string> before = Obstacles();
  ASSERT_EQ(before.size(), 8u);
  Engine::GameObject* block = world->Find("Block 1");
  ASSERT_NE(block, nullptr);
  const Engine::Vector3 at = block->GetTransform().Position();
  const float scale = 3.5f;
  Player().GetTransform().SetLocalScale({scale, scale, scale});
  // South of the block, heading north into it and on towards the north wall.
  Player().GetTransform().SetPosition({at.x, scale * 0.5f + 0.1f, at.z - block->GetTransform().LocalScale().z - 3});
  Step(10);
  Steer({0, 1}, 300);
  EXPECT_EQ(Obstacles(), before);
  EXPECT_TRUE(OnField()) << Engine::ToString(Player().GetTransform().Position());
}

TEST_F(FieldEdgeTest, AnEaterBelowTheFieldOrOutsideItsWallsIsPutBackWhereItLastStood) {
  ASSERT_NE(Player().GetComponent<FieldGuard>(), nullptr);
  struct Case {
    const char* name;
    Engine::Vector3 position;
  };
  for (const Case& c : {Case{"under the ground", {3, -20, 3}}, Case{"beyond the east wall", {45, 1, 0}},
                        Case{"beyond the south wall", {0, 1, -41}}}) {
    SCOPED_TRACE(c.name);
    Step(30);  // standing on the field
    const Engine::Vector3 stood = Player().GetTransform().Position();
    Player().GetTransform().SetPosition(c.position);
    Step(2);
    EXPECT_TRUE(OnField()) << Engine::ToString(Player().GetTransform().Position());
    EXPECT_LT((Player().GetTransform().Position() - stood).Magnitude(), 0.5f);
    Step(30);
    EXPECT_TRUE(OnField()) << Engine::ToString(Player().GetTransform().Position());
  }
}

}  // namespace
