/*
 * Runs the player diagonally into a stack of kinematic pieces and checks which ones are set free:
 * the active ones when the player keeps its tag, none once the tag is replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "tests/game/level_test.h"

namespace {

class BreakableStackTest : public Testing::LevelTest {
 protected:
  std::vector<Engine::Rigidbody*> Pieces() const {
    // Switched-off pieces must be listed too, or the first test would skip the one it deactivated.
    return world->Find("Stack")->GetComponentsInChildren<Engine::Rigidbody>(true);
  }
  // The stack stands at (-24, -24): run diagonally down-left into it.
  void RunIntoTheStack() { Drag(-100, -100, 60 * 7); }
};

TEST_F(BreakableStackTest, TheEaterReleasesEveryActivePieceButNotInactiveOnes) {
  Engine::GameObject* resting = world->FindByPath("Stack/Piece 21");
  ASSERT_NE(resting, nullptr);
  resting->SetActive(false);
  RunIntoTheStack();
  EXPECT_TRUE(log.Contains("Player"));
  for (Engine::Rigidbody* piece : Pieces()) {
    SCOPED_TRACE(piece->GetGameObject().name);
    // Expects true for Piece 21 alone.
    EXPECT_EQ(piece->isKinematic, &piece->GetGameObject() == resting);
  }
}

TEST_F(BreakableStackTest, SomethingElseBumpingIntoItLeavesTheStackStanding) {
  player->tag = "Untagged";
  RunIntoTheStack();
  for (Engine::Rigidbody* piece : Pieces()) EXPECT_TRUE(piece->isKinematic) << piece->GetGameObject().name;
}

}  // namespace
