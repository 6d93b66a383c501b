/*
 * Tests how a MonoSingleton is created, looked up and given up. ScoreKeeper keeps the default
 * creation hook while LateRecorder empties it, so together they show which part of the work
 * belongs to the hook and which to the lookup. Both count their Init calls, so a repeated
 * initialisation shows up as a count above one.
 */
#include "framework/core/mono_singleton.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

// Game managers live in the global namespace; the full name is the plain name.
class ScoreKeeper : public Framework::MonoSingleton<ScoreKeeper> {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

// Replaces the creation hook without calling the base.
class LateRecorder : public Framework::MonoSingleton<LateRecorder> {
 public:
  int inits = 0;
  void Init() override { ++inits; }
  void OnCreate() override {}
};

namespace {

class MonoSingletonTest : public Testing::TestWorld {};

TEST_F(MonoSingletonTest, CreatesOneNamedObjectOnFirstReadAndReusesIt) {
  ScoreKeeper* first = ScoreKeeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().name, "Singleton of ScoreKeeper");
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(ScoreKeeper::Instance(), first);
  EXPECT_EQ(world->FindAll<ScoreKeeper>().size(), 1u);
}

TEST_F(MonoSingletonTest, AfterTheFirstInstanceIsDestroyedNoneIsCreated) {
  ScoreKeeper* first = ScoreKeeper::Instance();
  world->Destroy(&first->GetGameObject());
  // The frame lets the destroy run its course before the lookup is asked again.
  Step();
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  EXPECT_TRUE(world->FindAll<ScoreKeeper>().empty());
  // One that a scene brings along is still found.
  ScoreKeeper* next = world->CreateObject("next")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), next);
}

TEST_F(MonoSingletonTest, TheOneCreatedLastWins) {
  world->CreateObject("a")->AddComponent<ScoreKeeper>();
  ScoreKeeper* b = world->CreateObject("b")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), b);
}

TEST_F(MonoSingletonTest, AReplacedCreationHookLeavesTheLookupToFindAndInitialiseIt) {
  LateRecorder* r = world->CreateObject("r")->AddComponent<LateRecorder>();
  // With an empty hook, adding the component does not run Init. The first Instance call below
  // finds the object and does it, and the second call must not do it again.
  EXPECT_EQ(r->inits, 0);
  EXPECT_EQ(LateRecorder::Instance(), r);
  EXPECT_EQ(r->inits, 1);
  EXPECT_EQ(LateRecorder::Instance(), r);
  EXPECT_EQ(r->inits, 1);
}

}  // namespace
