// Static colliders registered together enter the broadphase as one batch; these
// check that the batch pairs them with every trigger, whichever came first.
#include "tests/engine/physics_probe.h"

namespace Engine {
namespace {

using StaticBatches = PhysicsTest;

enum class TriggerFrom { SameStep, EarlierStep, LaterStep };

// A trigger sphere sweeping a row of crates along x enters and leaves each once.
TEST_F(StaticBatches, ASweepingTriggerMeetsEveryCrateOfTheRowOnce) {
  const struct {
    const char* name;
    int crates;
    TriggerFrom trigger;
    bool startOverCrate;  // the trigger's first pose already overlaps a crate
  } cases[] = {
      {"a few crates with the trigger", 3, TriggerFrom::SameStep, false},
      {"a few crates after the trigger", 3, TriggerFrom::EarlierStep, true},
      {"a level's crates with the trigger", 400, TriggerFrom::SameStep, true},
      {"a level's crates after the trigger", 400, TriggerFrom::EarlierStep, true},
      {"a level's crates before the trigger", 400, TriggerFrom::LaterStep, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    const float startX = c.startOverCrate ? 0.0f : -3.0f;
    PhysicsProbe* probe = nullptr;
    auto addTrigger = [&] {
      GameObject* mouth = Sphere("Mouth", {startX, 0, 0}, 0.3f, true);
      probe = mouth->AddComponent<PhysicsProbe>();
      return mouth;
    };
    GameObject* mouth = nullptr;
    if (c.trigger == TriggerFrom::EarlierStep) {
      mouth = addTrigger();
      Step();
    }
    // Crates 2 m apart along x, and a field of others off the row that it never meets.
    for (int i = 0; i < c.crates; ++i) {
      Box("Crate" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f});
      Box("Aside" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 5}, {0.5f, 0.5f, 0.5f});
    }
    if (c.trigger == TriggerFrom::SameStep) mouth = addTrigger();
    if (c.trigger == TriggerFrom::LaterStep) {
      Step();
      mouth = addTrigger();
    }
    const float endX = 2.0f * static_cast<float>(c.crates);
    for (float x = startX; x <= endX; x += 0.25f) {
      mouth->GetTransform().SetLocalPosition({x, 0, 0});
      Step();
    }
    ASSERT_EQ(probe->Count("Entered:Crate0"), 1);
    int entered = 0, exited = 0;
    for (const std::string& e : probe->events) {
      entered += e.starts_with("Entered:Crate");
      exited += e.starts_with("Exited:Crate");
      EXPECT_EQ(e.find("Aside"), std::string::npos) << e;
    }
    EXPECT_EQ(entered, c.crates);
    EXPECT_EQ(exited, c.crates);
    EXPECT_EQ(probe->Count("Entered:Crate" + std::to_string(c.crates - 1)), 1);
  }
}

// A trigger standing still learns of crates loaded into it, however many come at once.
TEST_F(StaticBatches, AStillTriggerReportsTheCratesLoadedIntoIt) {
  for (const int crates : {3, 400}) {
    SCOPED_TRACE(crates);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    auto* probe = Box("Zone", {0, 0, 0}, {5, 2, 2}, true)->AddComponent<PhysicsProbe>();
    Step(2);
    // Three inside the zone, at x = 0 and ±2; the others in a row beyond it.
    for (int i = 0; i < crates; ++i)
      Box("Crate" + std::to_string(i), {2.0f * static_cast<float>(i - 1), 0, 0}, {0.5f, 0.5f, 0.5f});
    Step(2);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Crate0", "Entered:Crate1", "Entered:Crate2"}));
  }
}

// Crates of a batch removed and added again in later steps, some moved: the ones
// left are still met, the ones gone are not.
TEST_F(StaticBatches, CratesRemovedAddedAndMovedAfterTheirBatchStayConsistent) {
  std::vector<GameObject*> crates;
  for (int i = 0; i < 300; ++i)
    crates.push_back(Box("Crate" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}));
  Step();
  for (int i = 0; i < 300; i += 3) world->Destroy(crates[static_cast<size_t>(i)]);
  for (int i = 1; i < 300; i += 3) crates[static_cast<size_t>(i)]->SetActive(false);
  Step();
  for (int i = 1; i < 300; i += 6) crates[static_cast<size_t>(i)]->SetActive(true);
  // One crate leaves the row, one joins it where a destroyed one stood.
  crates[2]->GetTransform().SetLocalPosition({4, 0, 9});
  Box("Newcomer", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  GameObject* mouth = Sphere("Mouth", {-3, 0, 0}, 0.3f, true);
  auto* probe = mouth->AddComponent<PhysicsProbe>();
  for (float x = -3; x <= 600; x += 0.25f) {
    mouth->GetTransform().SetLocalPosition({x, 0, 0});
    Step();
  }
  std::vector<std::string> expected{"Entered:Newcomer", "Exited:Newcomer"};
  for (int i = 0; i < 300; ++i) {
    const bool there = (i % 3 == 2 && i != 2) || (i % 6 == 1);
    if (!there) continue;
    expected.push_back("Entered:Crate" + std::to_string(i));
    expected.push_back("Exited:Crate" + std::to_string(i));
  }
  EXPECT_EQ(probe->events, expected);
}

}  // namespace
}  // namespace Engine
