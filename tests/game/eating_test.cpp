/*
 * Covers what happens when the eater touches an item: whether it is swallowed, the points and
 * sounds it gives, the effects it leaves and the growth it may cause. The tests clear a level of
 * its own items, place chosen ones on the eater and step the world, then read the detector's
 * count, threshold, labels and bar. A count above the threshold triggers a growth, which raises
 * the threshold and the eater's scale. The recorded names and the rounded count go on to the boss
 * stage.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/eating/items_manager.h"
#include "game/eating/swallow_feedback.h"
#include "tests/game/game_level_test.h"

namespace {

using Testing::GameLevelTest;

class Eating : public GameLevelTest {
 protected:
  // The level started with its own items gone, so only the placed ones touch the eater.
  void Started(int level = 0) {
    LoadLevel(level);
    // The items have to go before the start, as any that touched the eater afterwards would add
    // points and names to the expected ones.
    world->Destroy(world->Find("Items"));
    manager->StartGame();
    Step();
  }
  std::string CountText() const { return detector->eatItemsCouTxt->text; }
  std::string MaxText() const { return detector->maxItemsCouText->text; }
  const std::vector<std::string>& Eaten() const { return ItemsManager::Instance()->collectedItemsName; }
};

TEST_F(Eating, PointsFollowTheItemsDiagonalAndTheLabelsRoundHalvesToEven) {
  struct Case {
    const char* name;
    std::vector<float> diagonals;
    float count;
    const char* shown;
  };
  // A diagonal is worth 100 points per unit up to six: 0.03 gives 3, while 0.06 and 1.7 both give
  // 6. The two halves show the rounding to the even neighbour, 2.5 to 2 and 3.5 to 4; always
  // rounding up would give 3 for the first.
  const Case cases[] = {
      {"tiny item, 100 per unit", {0.03f}, 3, "3"},   {"at 0.06 the full six", {0.06f}, 6, "6"},
      {"a big one is worth six too", {1.7f}, 6, "6"}, {"2.5 shows 2", {0.025f}, 2.5f, "2"},
      {"3.5 shows 4", {0.035f}, 3.5f, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Bootstrap();
    Started();
    for (float d : c.diagonals) Eat(d);
    EXPECT_NEAR(detector->itemsCount, c.count, 1e-4);
    EXPECT_EQ(CountText(), c.shown);
    // The attack number equals the rounded label, whereas the bar uses the exact count: 2.5 points
    // fill 2.5 / 50 = 0.05 of it.
    EXPECT_EQ(detector->attackNum, std::stoi(c.shown));
    EXPECT_NEAR(detector->fillImg->FillAmount(), c.count / 50, 1e-5);
    EXPECT_EQ(Eaten().size(), c.diagonals.size());
  }
}

TEST_F(Eating, ASwallowRecordsTheNameRemovesTheItemAndPlaysEat) {
  Started();
  Engine::GameObject* item = PlaceItem(0.5f, "Cookie 7");
  // The reference turns false once the object is destroyed; the plain pointer would dangle after
  // the swallow and must not be used then.
  Engine::Ref<Engine::GameObject> ref = item;
  Step(2);
  EXPECT_FALSE(ref);
  ASSERT_EQ(Eaten().size(), 1u);
  EXPECT_EQ(Eaten()[0], "Cookie 7");
  EXPECT_EQ(PlayedCount("Audio/Eat"), 1);
  EXPECT_EQ(detector->playerAnim->CurrentState(), "Eat");
}

// The gulp is lower for bigger items, one clip per band of size; a growth
// adds its own sound once.
TEST_F(Eating, TheGulpFallsInPitchWithTheItemsSizeAndAGrowthSoundsOnce) {
  const struct {
    float diagonal;
    const char* clip;
  } cases[] = {{1, "Audio/Eat"}, {4, "Audio/Eat2"}, {10, "Audio/Eat3"}, {25, "Audio/Eat4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    Restart();
    Bootstrap();
    Started();
    // Only items smaller than the eater are swallowed, so it is enlarged to 40 to take even the
    // one with a diagonal of 25.
    Player().GetTransform().SetLocalScale({40, 40, 40});
    Eat(c.diagonal);
    // One item brings at most six points, too few to grow, so the gulp must be the last clip
    // played.
    EXPECT_EQ(Played().size() > 0 ? Played().back() : "", c.clip);
    EXPECT_EQ(PlayedCount(c.clip), 1);
  }
  Restart();
  Bootstrap();
  Started();
  // Eight full items make 48 points, still within the first threshold of 50; the ninth makes 54
  // and causes the growth.
  for (int i = 0; i < 8; ++i) Eat(0.5f);
  EXPECT_EQ(PlayedCount("Audio/SizeUp"), 0);
  Eat(0.5f);
  EXPECT_EQ(PlayedCount("Audio/SizeUp"), 1);
}

// The look of a swallow follows the rules without changing them: the item is
// counted and removed as before, a collider-free copy of its look shrinks into
// the eater and a "+N" rises, and both are hidden again within a second.
TEST_F(Eating, ASwallowedItemsLookShrinksIntoTheEaterAndItsPointsRiseThenBothGo) {
  Started();
  Engine::GameObject* item = PlaceItem(0.5f, "Cookie 7");
  // The item is moved aside a little so that its look has a distance to cover; the later check
  // that it comes closer needs that.
  item->GetTransform().Translate({0.3f, 0, 0});
  // The placed item is given a mesh to draw, since the look is a copy of what the item shows.
  item->Children()[0]->AddComponent<Engine::MeshRenderer>()->SetMesh("Sphere");
  Engine::Ref<Engine::GameObject> ref = item;
  Step(2);
  EXPECT_FALSE(ref) << "the item itself leaves at once";
  EXPECT_EQ(Eaten(), std::vector<std::string>{"Cookie 7"});
  EXPECT_NEAR(detector->itemsCount, 6, 1e-4);
  Engine::Ref<Engine::GameObject> look = world->Find("Swallowed");
  Engine::Ref<Engine::GameObject> points = world->Find("Points");
  ASSERT_TRUE(look);
  ASSERT_TRUE(points);
  EXPECT_TRUE(look->GetComponentsInChildren<Engine::Collider>().empty()) << "a look, nothing to touch";
  ASSERT_EQ(look->GetComponentsInChildren<Engine::MeshRenderer>().size(), 1u);
  EXPECT_EQ(look->GetComponentsInChildren<Engine::MeshRenderer>()[0]->Mesh(), "Sphere");
  const std::vector<Engine::Text*> labels = points->GetComponentsInChildren<Engine::Text>();
  ASSERT_EQ(labels.size(), 1u) << "only the count label is kept";
  EXPECT_EQ(labels[0]->text, "+6");

  // Scale, distance and height are noted right after the swallow, and six frames later each must
  // have moved in its own direction.
  const float startScale = look->GetTransform().LocalScale().x;
  const float startDistance = (look->GetTransform().Position() - Player().GetTransform().Position()).Magnitude();
  const float startHeight = points->GetTransform().Position().y;
  Step(6);
  ASSERT_TRUE(look);
  EXPECT_LT(look->GetTransform().LocalScale().x, startScale);
  EXPECT_LT((look->GetTransform().Position() - Player().GetTransform().Position()).Magnitude(), startDistance);
  ASSERT_TRUE(points);
  EXPECT_GT(points->GetTransform().Position().y, startHeight);
  EXPECT_LT(labels[0]->color.a, 1.0f);
  Step(60);
  // Both objects still exist at this point and are only inactive, so the references can be
  // followed to ask them.
  EXPECT_FALSE(look->ActiveInHierarchy());
  EXPECT_FALSE(points->ActiveInHierarchy());
  EXPECT_EQ(Eaten().size(), 1u) << "the look is never eaten again";
  EXPECT_NEAR(detector->itemsCount, 6, 1e-4);
}

// Each swallow bursts from the eater's top in the colour of what it ate, the
// burst's particles drawn from one pool for every swallow, and the count bar
// eases towards the new count; a second later no particle is left and the bar is there.
TEST_F(Eating, EachSwallowBurstsInItsItemsColourAndTheBurstDiesOut) {
  Started();
  const Engine::Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 1}};
  for (const Engine::Color& colour : colours) {
    Engine::GameObject* item = PlaceItem(0.5f);
    auto* mesh = item->Children()[0]->AddComponent<Engine::MeshRenderer>();
    mesh->SetMesh("Cube");
    // The colour must be set before the step that swallows the item, because the burst takes it
    // from there.
    mesh->EditSharedMaterial([&](Engine::Material& m) { m.color = colour; });
    Step(2);
  }
  auto* feedback = Player().GetComponent<SwallowFeedback>();
  ASSERT_TRUE(feedback && feedback->Burst());
  const Engine::ParticleSystem& burst = *feedback->Burst();
  // The particles of both swallows are alive in the same system at once, so the total is twice the
  // number for one burst.
  ASSERT_EQ(burst.LiveCount(), 2 * SwallowFeedback::kBurstParticles);
  int reddish = 0, bluish = 0;
  for (const Engine::Particle& p : burst.Particles()) {
    // The limits are wide, so a particle may differ a little from its item's colour, yet red (0.9,
    // 0.1, 0.1) and blue (0.1, 0.3, 0.9) can't be confused.
    reddish += p.color.r > 0.7f && p.color.b < 0.4f;
    bluish += p.color.b > 0.7f && p.color.r < 0.4f;
    EXPECT_GT(p.position.y, Player().GetTransform().Position().y) << "from the eater's top";
  }
  EXPECT_EQ(reddish, SwallowFeedback::kBurstParticles);
  EXPECT_EQ(bluish, SwallowFeedback::kBurstParticles);
  // The bar's fill is the count at once; what it shows eases there.
  EXPECT_NEAR(detector->fillImg->FillAmount(), 12.0f / 50, 1e-5);
  // Two items give 12 points, so the fill is 12 / 50 = 0.24 at once while the drawn bar still lags
  // behind; after 60 more frames the two must be equal.
  EXPECT_LT(detector->fillImg->ShownFillAmount(), detector->fillImg->FillAmount());
  Step(60);
  EXPECT_EQ(burst.LiveCount(), 0);
  EXPECT_FLOAT_EQ(detector->fillImg->ShownFillAmount(), detector->fillImg->FillAmount());
}

TEST_F(Eating, WhatIsNotSmallerOrHasNoParentStays) {
  Started();
  // A box with exactly the eater's own bounds tests the limit: equal size is not smaller, so it
  // stays.
  const Engine::Vector3 own = Player().GetComponent<Engine::Collider>()->Bounds().Size();
  Engine::Ref<Engine::GameObject> same = PlaceBox(own, "Same size");
  Engine::Ref<Engine::GameObject> bigger = PlaceItem(3.0f, "Bigger");
  // A collider without a parent object is never eaten.
  Engine::GameObject* loose = world->CreateObject("Loose");
  // This collider is small and sits right on the eater, so nothing but the missing parent can keep
  // it from being eaten.
  loose->GetTransform().SetPosition(Player().GetTransform().Position());
  auto* box = loose->AddComponent<Engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {0.2f, 0.2f, 0.2f};
  Engine::Ref<Engine::GameObject> looseRef = loose;
  Step(3);
  EXPECT_TRUE(same);
  EXPECT_TRUE(bigger);
  EXPECT_TRUE(looseRef);
  EXPECT_EQ(detector->itemsCount, 0);
  EXPECT_TRUE(Eaten().empty());
}

TEST_F(Eating, ItemsTouchedBeforeTheStartAreRemovedUncounted) {
  // The level is loaded without being started. The touched item still disappears, but it leaves no
  // points, no name and no sound.
  LoadLevel(0);
  Engine::Ref<Engine::GameObject> item = PlaceItem(0.5f);
  Step(2);
  EXPECT_FALSE(item);
  EXPECT_EQ(detector->itemsCount, 0);
  EXPECT_TRUE(Eaten().empty());
  EXPECT_EQ(PlayedCount("Audio/Eat"), 0);
}

TEST_F(Eating, TheNinthFullItemGrowsTheEaterByLevelAndSize) {
  struct Case {
    const char* name;
    int level;
    bool bonus;
    int threshold;
    float scale;
  };
  // Level group and bonus act separately. The group sets the new scale, 1 + 0.5 = 1.5 up to level
  // 3 and 1 + 2 = 3 from level 4 on, while a bonus level only raises the threshold, from 450 to
  // 650 or from 250 to 450.
  const Case cases[] = {
      {"level 0", 0, false, 450, 1.5f},        {"level 3, the last early one", 3, false, 450, 1.5f},
      {"level 4", 4, false, 250, 3.0f},        {"bonus level 3", 3, true, 650, 1.5f},
      {"bonus level 0-3", 2, true, 650, 1.5f}, {"bonus level 4 on", 7, true, 450, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Bootstrap();
    Started(c.level);
    // The bonus object is created or switched off as the case demands, so the result does not
    // depend on what the level's scene contains.
    if (c.bonus && !world->Find("BonusLevel")) world->CreateObject("BonusLevel");
    if (!c.bonus)
      if (Engine::GameObject* bonus = world->Find("BonusLevel")) bonus->SetActive(false);
    for (int i = 0; i < 8; ++i) Eat(0.5f);
    EXPECT_EQ(detector->maxCount, 50);
    EXPECT_FLOAT_EQ(Player().GetTransform().LocalScale().x, 1.0f);
    Eat(0.5f);
    EXPECT_EQ(detector->maxCount, c.threshold);
    EXPECT_EQ(MaxText(), std::to_string(c.threshold));
    EXPECT_FLOAT_EQ(Player().GetTransform().LocalScale().x, c.scale);
    EXPECT_FLOAT_EQ(detector->playerScale.y, c.scale);
    EXPECT_EQ(detector->sizeUpAnim->CurrentState(), "SizeUp");
    EXPECT_TRUE(detector->sizeUpfx->IsPlaying());
    // Right after a growth the bar still shows full, redrawn at the next swallow.
    EXPECT_FLOAT_EQ(detector->fillImg->FillAmount(), 1.0f);
    Eat(0.5f);
    // The tenth item brings the count to 60, as a growth does not reset it; against the new
    // threshold of 450 the bar falls to 60 / 450, about 0.13.
    EXPECT_NEAR(detector->fillImg->FillAmount(), 60.0f / static_cast<float>(c.threshold), 1e-5);
  }
}

// Whether the level is a bonus one is asked at each growth: an object made, or switched
// off, between two growths counts from the second.
TEST_F(Eating, ABonusLevelObjectMadeOrSwitchedOffBetweenGrowthsCountsFromTheNextOne) {
  struct Case {
    const char* name;
    bool bonusAtFirst;
    int firstThreshold;
    int secondThreshold;
  };
  // The thresholds fit a step of 400 for a plain growth and 600 for a bonus one: 50 + 400 + 600
  // and 50 + 600 + 400 both end at 1050. An answer remembered from the first growth would give 850
  // or 1250 instead.
  const Case cases[] = {{"made after the first growth", false, 450, 1050},
                        {"switched off after the first growth", true, 650, 1050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Bootstrap();
    Started(2);
    ASSERT_EQ(world->Find("BonusLevel"), nullptr);
    if (c.bonusAtFirst) world->CreateObject("BonusLevel");
    // The loop ends with the swallow that changes the threshold. The limit of 200 items, worth
    // 1200 points, is enough for either growth and stops the test if none comes.
    for (int i = 0; i < 200 && detector->maxCount == 50; ++i) Eat(0.5f);
    EXPECT_EQ(detector->maxCount, c.firstThreshold);
    if (c.bonusAtFirst)
      world->Find("BonusLevel")->SetActive(false);
    else
      world->CreateObject("BonusLevel");
    for (int i = 0; i < 200 && detector->maxCount == c.firstThreshold; ++i) Eat(0.5f);
    EXPECT_EQ(detector->maxCount, c.secondThreshold);
  }
}

// A growth makes the eater pulse: its colour flashes towards white and comes
// back to exactly its own.
TEST_F(Eating, AGrowthFlashesTheEaterAndItsColourComesBack) {
  Started();
  Engine::Renderer* body = world->Find("Player/Body")->GetComponent<Engine::Renderer>();
  ASSERT_NE(body, nullptr);
  const Engine::Color own = body->ActiveMaterial().color;
  for (int i = 0; i < 8; ++i) Eat(0.5f);
  // The ninth item is placed and stepped by hand, one frame at a time, so that the flash can be
  // read right after the growth.
  PlaceItem(0.5f);
  Step();
  ASSERT_GT(Player().GetTransform().LocalScale().x, 1.0f) << "grown";
  Step();
  const Engine::Color flashed = body->ActiveMaterial().color;
  EXPECT_GT(flashed.r + flashed.g + flashed.b, own.r + own.g + own.b);
  // Half a second later the flash must be over and the colour exactly restored, or repeated
  // growths would slowly bleach the eater.
  Step(30);
  const Engine::Color after = body->ActiveMaterial().color;
  EXPECT_NEAR(after.r, own.r, 1e-5f);
  EXPECT_NEAR(after.g, own.g, 1e-5f);
  EXPECT_NEAR(after.b, own.b, 1e-5f);
}

// A growth swells the eater's drawn body past its size and springs it back to
// exactly its own, twice in a row, while the eater itself (its colliders'
// scale) keeps the exact grown size on every frame.
TEST_F(Eating, AGrowthPulsesTheDrawnBodyAndLeavesTheEatersSizeExact) {
  Started();
  // The pulse belongs to the drawn child, the size to its parent. Were the parent to pulse, its
  // colliders would swell too and change what can be eaten.
  Engine::Transform& body = world->Find("Player/Body")->GetTransform();
  const Engine::Vector3 rest = body.LocalScale();
  for (int growth = 0; growth < 2; ++growth) {
    SCOPED_TRACE(growth);
    const int swallowsToGrow = growth == 0 ? 9 : 1;
    // The first growth is reached from zero with nine items. For the second the count is set one
    // below the threshold, so a single six-point item passes it: 449 + 6 = 455 against 450.
    detector->itemsCount = growth == 0 ? 0 : static_cast<float>(detector->maxCount) - 1;
    for (int i = 0; i < swallowsToGrow; ++i) Eat(0.5f);
    const float grown = Player().GetTransform().LocalScale().x;
    float widest = 0;
    for (int frame = 0; frame < 40; ++frame) {
      // The width is read before each step, so the frame directly after the growth is included in
      // the maximum.
      widest = std::max(widest, body.LocalScale().x);
      EXPECT_FLOAT_EQ(Player().GetTransform().LocalScale().x, grown);
      Step();
    }
    EXPECT_GT(widest, rest.x * 1.1f) << "a pulse the player sees";
    EXPECT_FLOAT_EQ(body.LocalScale().x, rest.x);
    EXPECT_FLOAT_EQ(body.LocalScale().y, rest.y);
    EXPECT_FLOAT_EQ(body.LocalScale().z, rest.z);
  }
}

TEST_F(Eating, ACountOfExactlyTheThresholdDoesNotGrow) {
  Started();
  // With 44 points one full item makes exactly 50, and the count must exceed the threshold to
  // grow. These whole numbers are exact as floats, so the plain comparison holds.
  detector->itemsCount = 44;
  Eat(0.5f);
  EXPECT_EQ(detector->itemsCount, 50);
  EXPECT_EQ(detector->maxCount, 50);
  EXPECT_FLOAT_EQ(Player().GetTransform().LocalScale().x, 1.0f);
}

TEST(GrowthStep, FollowsTheScaleBandsPerLevelGroup) {
  struct Case {
    float scale;
    float early, later;
  };
  // Each limit belongs to the band above it: 3.99 still grows by 0.5 in an early level, 4 already
  // by 1. The last band has no upper end, so 250 grows like 100.
  const Case cases[] = {{1, 0.5f, 2},  {3.99f, 0.5f, 2}, {4, 1, 3},        {14.9f, 1, 3}, {15, 1.5f, 4}, {35, 2, 5},
                        {49.9f, 2, 5}, {50, 2.5f, 6},    {99.9f, 2.5f, 6}, {100, 3, 7},   {250, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(GrowthStep(c.scale, 0), c.early);
    // Level 3 is the last to use the early steps and level 4 the first to use the later ones.
    EXPECT_EQ(GrowthStep(c.scale, 3), c.early);
    EXPECT_EQ(GrowthStep(c.scale, 4), c.later);
  }
}

TEST_F(Eating, AStoredSizeIsTheStartingScaleAndASavedUpgradeIncludesIt) {
  // The size is stored before the level loads, because the eater takes its starting scale from it
  // while loading.
  Engine::Preferences::SetFloat("Size", 1.1f);
  LoadLevel(0);
  EXPECT_FLOAT_EQ(Player().GetTransform().LocalScale().x, 1.1f);
  EXPECT_TRUE(log.Contains("(1.10, 1.10, 1.10) Scale"));
  // The size upgrade: a 0.1 step, stored at once.
  detector->StartRoutine(detector->SizeUp(true, 0.1f));
  // Saving writes the current size, the stored one included: 1.1 + 0.1 = 1.2, not just the step
  // that was bought.
  detector->SaveSize();
  EXPECT_FLOAT_EQ(Engine::Preferences::GetFloat("Size"), 1.2f);
}

TEST_F(Eating, LeavingTheLevelHandsTheRoundedCountOver) {
  Started();
  Eat(0.025f);  // 2.5 points
  // The count is handed over as the level is left, which happens in the step after this request.
  // The 2.5 points arrive as 2, rounded like the label, and the list of eaten names is still there
  // in the new scene.
  world->LoadScene("Boss");
  Step();
  EXPECT_EQ(ZembraFramework::GameLoader::attackNun, 2);
  EXPECT_EQ(ItemsManager::Instance()->collectedItemsName.size(), 1u);
}

}  // namespace
