/*
 * Checks that the target on the start panel, the target on the game panel and the health of the
 * boss agree for a level. Each case reads both labels in the level, then loads the Boss scene and
 * builds the same text from the boss itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/boss/boss.h"
#include "tests/game/game_level_test.h"

namespace {

class BossTargetTest : public Testing::GameLevelTest {
 protected:
  std::string Shown(const char* path) const {
    Engine::GameObject* o = world->Find(path);
    const Engine::Text* text = o ? o->GetComponent<Engine::Text>() : nullptr;
    // A missing object, one without a text and a hidden one all give the same marker, which no
    // expected target equals.
    return text && o->ActiveInHierarchy() ? text->text : "(not shown)";
  }
};

// Before and during the level the player sees the count the boss stage will ask for.
TEST_F(BossTargetTest, TheStartAndGamePanelsShowTheHealthTheLevelsBossWillHave) {
  struct Case {
    int level;
    const char* expected;
  };
  for (const Case& c : {Case{0, "目标 1800"}, Case{2, "目标 2600"}}) {
    SCOPED_TRACE(c.level);
    LoadLevel(c.level);
    EXPECT_EQ(Shown("Canvas/StartPanel/BossTarget"), c.expected);
    manager->StartGame();
    Step();
    EXPECT_EQ(Shown("Canvas/GamePanel/BossTarget"), c.expected);
    world->LoadSceneNow("Boss");
    Step();
    const Boss* boss = world->FindFirst<Boss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ("目标 " + std::to_string(boss->GetHp()), c.expected) << "the boss has what the panels said";
  }
}

}  // namespace
