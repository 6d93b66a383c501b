/*
 * Plays the boss stage in the real scenes and checks the fight, its effects, the money it pays and
 * where the player goes next. A test leaves a level with a chosen number of eaten objects and a
 * chosen count, loads the Boss scene, then either presses the fight button and steps frame by
 * frame or calls the thrower's click handlers directly. Stored preferences carry the level, the
 * boss index and the money between scenes, so they are set before the Boss scene loads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/boss/attack_items.h"
#include "game/boss/boss.h"
#include "game/coins/coins_manager.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Preferences;

class BossStage : public Testing::GameSceneTest {
 protected:
  Boss* TheBoss() { return world->FindFirst<Boss>(); }
  AttackItems* Thrower() { return world->FindFirst<AttackItems>(); }
  int Money() { return Preferences::GetInt("MoneyAmount", 0); }
  // Starts the stage and steps until one outcome panel shows; false at the time-out.
  bool Fight(float maxSeconds = 15) {
    // The fight starts only with this click, so the scene must be loaded first. The time-out
    // counts frames at 60 a second: the default 15 seconds give 15 * 60 = 900 steps, which keeps a
    // fight without an outcome from hanging the test.
    Click("Canvas/FightButton");
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
      if (Shown("Canvas/WinPanel") || Shown("Canvas/RetryPanel")) return true;
      Step();
    }
    return false;
  }
};

TEST_F(BossStage, TheRoundedCountAgainstTheFullHealthDecides) {
  const struct {
    const char* name;
    // The boss has 1800 health at the default level, so 1800 wins and 1799 loses. The pair pins
    // the comparison as "at least", with no tolerance below it.
    int score;
    bool won;
  } cases[] = {{"equal counts win", 1800, true}, {"one short loses", 1799, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a restarted game, so the panels, the Die flag and the particles of the
    // case before can't satisfy its checks.
    Restart();
    Prepare();
    LeaveLevel(300, c.score);
    Load("Boss");
    ASSERT_NE(TheBoss(), nullptr);
    EXPECT_EQ(TheBoss()->GetHp(), 1800);
    ASSERT_TRUE(Fight());
    EXPECT_EQ(Shown("Canvas/WinPanel"), c.won);
    EXPECT_EQ(Shown("Canvas/RetryPanel"), !c.won);
    EXPECT_EQ(TheBoss()->anim->GetBool("Die"), c.won);
    // The health shows zero in a defeat as well, so it can't be used to tell who won; the panel
    // and the Die flag can.
    EXPECT_EQ(TheBoss()->GetCurHp(), 0);
    // The panel's moment bursts: confetti for a win, a grey puff for a defeat.
    const auto Bursting = [&](const char* name) {
      // An object that can't be found counts as not bursting, so the effect of the other outcome
      // may be absent or merely idle.
      Engine::GameObject* o = world->Find(name);
      return o && o->GetComponent<Engine::ParticleSystem>()->LiveCount() > 0;
    };
    EXPECT_EQ(Bursting("Main Camera/WinConfetti"), c.won);
    EXPECT_EQ(Bursting("DefeatPuff"), !c.won);
  }
}

// Each hit flashes the boss white and shakes the camera; once the fight is
// over both are back as they were.
TEST_F(BossStage, AHitFlashesTheBossAndShakesTheCameraThenBothSettle) {
  // The count of 9999 is far above the boss's health, so the fight must end in the win panel that
  // the last part waits for.
  LeaveLevel(300, 9999);
  Load("Boss");
  Boss* boss = TheBoss();
  ASSERT_NE(boss, nullptr);
  Engine::Renderer* body = boss->GetGameObject().GetComponentInChildren<Engine::Renderer>();
  ASSERT_NE(body, nullptr);
  Engine::Transform* camera = boss->cam.Get();
  ASSERT_NE(camera, nullptr);
  // Colour and camera position are taken before the fight starts; every later comparison, during
  // the flash and after it, is against these two.
  const Engine::Color own = body->ActiveMaterial().color;
  const Engine::Vector3 place = camera->Position();
  Click("Canvas/FightButton");
  const int full = boss->GetCurHp();
  // The loop stops on the very frame the health first drops, because the flash and the jolt are
  // brief and would be missed by a longer wait.
  for (int frame = 0; frame < 15 * 60 && boss->GetCurHp() == full; ++frame) Step();
  ASSERT_LT(boss->GetCurHp(), full) << "a hit landed";
  // One more frame lets the effects of the hit reach the material and the camera before they are
  // read.
  Step();
  const Engine::Color flashed = body->ActiveMaterial().color;
  // A flash towards white raises the channels, so the sum of the three grows whatever the boss's
  // own colour is, unless that is already white.
  EXPECT_GT(flashed.r + flashed.g + flashed.b, own.r + own.g + own.b) << "whiter on the hit";
  EXPECT_GT((camera->Position() - place).Magnitude(), 1e-4f) << "the camera jolts";
  // Sparks fly where the projectiles strike the boss.
  ASSERT_TRUE(boss->hitBurst);
  // Waiting for the first emission means that the particles are read while they are still alive;
  // the position of the burst is then that of a strike.
  for (int frame = 0; frame < 15 * 60 && boss->hitBurst->EmittedCount() == 0; ++frame) Step();
  ASSERT_GT(boss->hitBurst->LiveCount(), 0);
  const Engine::Vector3 struck = boss->hitBurst->GetTransform().Position();
  EXPECT_LT((struck - boss->GetTransform().Position()).Magnitude(), 4) << "at the boss";
  for (int frame = 0; frame < 20 * 60 && !Shown("Canvas/WinPanel"); ++frame) Step();
  ASSERT_TRUE(Shown("Canvas/WinPanel"));
  // The last hits may still be flashing when the panel appears, so a second passes before colour
  // and position must match the starting values.
  Seconds(1);
  const Engine::Color after = body->ActiveMaterial().color;
  EXPECT_NEAR(after.r, own.r, 1e-5f);
  EXPECT_NEAR(after.g, own.g, 1e-5f);
  EXPECT_NEAR(after.b, own.b, 1e-5f);
  EXPECT_LT((camera->Position() - place).Magnitude(), 1e-4f) << "the shake leaves the camera where it was";
}

TEST_F(BossStage, LevelTwoDrainsIn20VolleysOfThree) {
  Preferences::SetInt("Level", 2);
  LeaveLevel(500, 9999);
  Load("Boss");
  // At level 2 the numbers fit together: 2600 health at 130 a hit is 2600 / 130 = 20 volleys, and
  // three projectiles in each make the 60 throws expected below.
  EXPECT_EQ(TheBoss()->GetHp(), 2600);
  EXPECT_EQ(Thrower()->hit, 130);
  // A throw is a projectile in play that was not in play the frame before (they are reused).
  std::set<std::uint64_t> inPlay;
  size_t thrown = 0;
  Click("Canvas/FightButton");
  for (int frame = 0; frame < 20 * 60 && !Shown("Canvas/WinPanel"); ++frame) {
    // The set is built anew in every frame from the projectiles found in the scene. Its key holds
    // the object's index in the upper 32 bits and its generation in the lower ones, so a new
    // object on an old index is a different entry.
    std::set<std::uint64_t> now;
    for (Engine::GameObject* root : world->AllRoots())
      for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>())
        if (body->GetGameObject().name == "Projectile")
          now.insert((std::uint64_t{body->GetGameObject().Id().index} << 32) | body->GetGameObject().Id().generation);
    for (std::uint64_t id : now) thrown += !inPlay.contains(id);
    // The set is replaced, not added to. A reused projectile that was out of play for a frame is
    // therefore missing here and counts as a new throw when it returns.
    inPlay = std::move(now);
    Step();
  }
  EXPECT_TRUE(Shown("Canvas/WinPanel"));
  EXPECT_EQ(thrown, 60u);
  // Hits and misses alike leave play once their flight is over: nothing piles up.
  Seconds(3);
  size_t left = 0;
  for (Engine::GameObject* root : world->AllRoots())
    for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>())
      left += body->GetGameObject().name == "Projectile";
  EXPECT_EQ(left, 0u);
}

// With nothing eaten there is no volley to wait for. The two waits enclose the one-second mark: at
// 0.9 s the health label still reads 1800, at 1.1 s it is empty and the boss may walk.
TEST_F(BossStage, NothingEatenDecidesOneSecondAfterTheStartAndPaysTheConsolationOnce) {
  Preferences::SetInt("MoneyAmount", 100);
  LeaveLevel(0, 0);
  Load("Boss");
  Click("Canvas/FightButton");
  Seconds(0.9f);
  EXPECT_TRUE(TheBoss()->Health->text == "1800");  // undecided yet
  Seconds(0.2f);
  EXPECT_EQ(TheBoss()->Health->text, "");
  EXPECT_TRUE(TheBoss()->canWalk);
  Seconds(6);
  EXPECT_TRUE(Shown("Canvas/RetryPanel"));
  EXPECT_EQ(Money(), 100 + Boss::Consolation);
  EXPECT_FLOAT_EQ(world->Find("Player")->GetTransform().LocalScale().y, 0.19f);
  // The retry panel stays up for five more seconds with the same balance, which shows that the
  // consolation is not paid again while it is open.
  Seconds(5);
  EXPECT_EQ(Money(), 100 + Boss::Consolation);
}

TEST_F(BossStage, TheAdvanceOrdersBossesThenDrawsAmongTheFirstFour) {
  LeaveLevel(10, 0);
  Load("Boss");
  // The handler stores the next boss and level at once, but the scene changes only in the
  // following step. Build index 2 belongs to level 1, since a level's scene sits at its number
  // plus one.
  Thrower()->OnClickNext();
  EXPECT_EQ(Preferences::GetInt("BossIndex", -1), 1);
  EXPECT_EQ(Preferences::GetInt("Level", -1), 1);
  Step();
  EXPECT_EQ(ActiveBuildIndex(), 2);

  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    // Both values are put back in each round because the advance overwrites them; from boss 3 on
    // the next one is drawn from 0 to 3.
    Preferences::SetInt("BossIndex", 3);
    Preferences::SetInt("Level", 0);
    Load("Boss");
    ASSERT_NE(Thrower(), nullptr);
    Thrower()->OnClickNext();
    drawn.insert(Preferences::GetInt("BossIndex", -1));
    Step();  // the advance's load
  }
  for (int index : drawn) EXPECT_TRUE(index >= 0 && index <= 3) << index;
  // With an even draw among four, 40 equal results in a row are practically impossible, so more
  // than one value proves that the boss is drawn and not fixed.
  EXPECT_GT(drawn.size(), 1u);
}

TEST_F(BossStage, PastTheLastLevelTheDrawnLevelsOwnSceneLoads) {
  // Level 11 has no next level in order, so one from 0 to 9 is drawn and stored. The loaded scene
  // must agree with the stored number: a drawn 4 has to open build index 5.
  Preferences::SetInt("Level", 11);
  Load("Boss");
  Thrower()->OnClickNext();
  const int level = Preferences::GetInt("Level", -1);
  EXPECT_TRUE(level >= 0 && level <= 9) << level;
  Step();
  EXPECT_EQ(ActiveBuildIndex(), level + 1);
}

TEST_F(BossStage, RetryReplaysTheStoredLevelAndKeepsItsUpgrades) {
  const struct {
    int level;
    int buildIndex;
  } cases[] = {{4, 5}, {12, 1}, {0, 1}};
  // Level 4 reopens its own scene at index 5, while 12 lies past the last level and falls back to
  // index 1, the scene of level 0. The stored size must survive in all three cases, as a retry
  // keeps what was bought.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Preferences::SetInt("Level", c.level);
    Preferences::SetFloat("Size", 1.1f);
    Load("Boss");
    Thrower()->OnClickRetry();
    Step();
    EXPECT_EQ(ActiveBuildIndex(), c.buildIndex);
    EXPECT_TRUE(Preferences::HasKey("Size"));
  }
}

}  // namespace
