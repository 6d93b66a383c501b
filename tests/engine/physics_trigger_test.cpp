/*
 * Checks which overlaps a trigger reports, when and to which side, by comparing the events a probe
 * records with the exact ones expected. A test changes a transform, a field or an active flag,
 * calls Step, and then reads the probe. Pairs are remembered between steps: an overlap gives one
 * entry when it starts and one exit when the shapes part, while a side that is destroyed or
 * disabled ends the pair silently. Tests that loop over cases call Restart and set the step length
 * again, so each case begins with its own world and probe.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics_probe.h"

namespace Engine {
namespace {

using Triggers = PhysicsTest;

// Only Kinematic and Dynamic get a Rigidbody. MovedStatic and Kinematic have their transform
// written each frame, Dynamic travels by its velocity and Controller by Move.
enum class Mover { MovedStatic, Kinematic, Dynamic, Controller };

// An object crossing a trigger box along x, by each way an object can move.
TEST_F(Triggers, PassingThroughEntersOnceAndExitsOnceOnBothSides) {
  const struct {
    const char* name;
    Mover mover;
  } cases[] = {{"static collider moved by code", Mover::MovedStatic},
               {"kinematic body", Mover::Kinematic},
               {"dynamic body", Mover::Dynamic},
               {"character controller", Mover::Controller}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    GameObject* gate = Box("Gate", {0, 0, 0}, {1, 4, 4}, true);
    auto* gateProbe = gate->AddComponent<PhysicsProbe>();
    GameObject* runner = world->CreateObject("Runner");
    runner->GetTransform().SetLocalPosition({-4, 0, 0});
    CharacterController* controller = nullptr;
    if (c.mover == Mover::Controller) {
      controller = runner->AddComponent<CharacterController>();
      controller->height = 1;
    } else {
      runner->AddComponent<SphereCollider>()->radius = 0.4f;
    }
    if (c.mover == Mover::Kinematic || c.mover == Mover::Dynamic) {
      auto* body = runner->AddComponent<Rigidbody>();
      body->isKinematic = c.mover == Mover::Kinematic;
      body->useGravity = false;
      // A speed of 6 is 0.1 per step of 1/60 s, the pace of the other movers, so 80 frames bring
      // every runner from -4 to about 4.
      if (c.mover == Mover::Dynamic) body->velocity = {6, 0, 0};
    }
    auto* runnerProbe = runner->AddComponent<PhysicsProbe>();
    for (int frame = 0; frame < 80; ++frame) {
      if (c.mover == Mover::Controller)
        controller->Move({0.1f, 0, 0});
      else if (c.mover != Mover::Dynamic)
        runner->GetTransform().SetLocalPosition(runner->GetTransform().LocalPosition() + Vector3{0.1f, 0, 0});
      Step();
    }
    EXPECT_GT(runner->GetTransform().Position().x, 3.0f);
    // In the first case neither side has a Rigidbody, and both probes still hear of the crossing.
    EXPECT_EQ(gateProbe->events, (std::vector<std::string>{"Entered:Runner", "Exited:Runner"}));
    EXPECT_EQ(runnerProbe->events, (std::vector<std::string>{"Entered:Gate", "Exited:Gate"}));
  }
}

TEST_F(Triggers, StaticCollidersInsideAStaticTriggerAreReportedAndOtherTriggersAreNot) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* probe = zone->AddComponent<PhysicsProbe>();
  Box("Crate", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  // Lies fully inside Zone, whose sides are at -2 and 2, but a pair of two triggers is not
  // reported.
  Box("OtherZone", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  Box("Far", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
  // More than one step, so that an entry repeated for a lasting overlap would show in the list.
  Step(3);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Crate"}));
}

// Layers set to ignore each other still meet triggers; an object's own colliders never do.
TEST_F(Triggers, ATriggerReportsOtherObjectsOnAnyLayerButNotItsOwnColliders) {
  Physics::IgnoreLayerCollision(0, 8);
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  // A second collider on the trigger's own object overlaps the trigger and must stay out of the
  // list.
  zone->AddComponent<BoxCollider>()->size = {1, 1, 1};
  auto* probe = zone->AddComponent<PhysicsProbe>();
  Box("Crate", {1, 0, 0}, {0.5f, 0.5f, 0.5f})->SetLayer(8);
  // A child is an object of its own, so its collider is reported although its parent carries the
  // trigger.
  GameObject* child = world->CreateObject("Child", &zone->GetTransform());
  child->AddComponent<SphereCollider>()->radius = 0.3f;
  Step(3);
  std::vector<std::string> events = probe->events;
  // Both entries arrive in the same step, and their order is not part of the check.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"Entered:Child", "Entered:Crate"}));
}

TEST_F(Triggers, StaticCollidersFollowTheirTransformInTheNextStepWhateverMovedIt) {
  auto* probe = Box("Zone", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<PhysicsProbe>();
  std::vector<GameObject*> crates;
  // The grid fills x from 10 to 109 and z from 0 to 79, clear of the zone. Looking at 32 colliders
  // a step would take 8000 / 32 = 250 steps to get round, so an entry in the very next step means
  // that the move itself was noticed.
  for (int i = 0; i < 8000; ++i) {
    const Vector3 at{10.0f + static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
    crates.push_back(Box("Crate" + std::to_string(i), at, {0.5f, 0.5f, 0.5f}));
  }
  GameObject* holder = world->CreateObject("Holder");
  holder->GetTransform().SetLocalPosition({-20, 0, 0});
  GameObject* held = Box("Held", {-20, 0, 0}, {0.5f, 0.5f, 0.5f});
  // Held keeps its place in the world when it is parented, which puts it at the holder's origin.
  // Moving the holder to zero then brings it into the zone.
  held->GetTransform().SetParent(&holder->GetTransform());
  GameObject* farHolder = world->CreateObject("FarHolder");
  // Crate 5 stands at x = 10 + 5 = 15. Taken under this parent with its local pose kept, it ends
  // up at -15 + 15 = 0.
  farHolder->GetTransform().SetLocalPosition({-15, 0, 0});
  Step();
  const struct {
    const char* name;
    std::function<void()> move;
    const char* entered;
  } cases[] = {
      {"its own position",
       [&] {
         crates[4321]->GetTransform().SetLocalPosition({0, 0, 0});
       },
       "Entered:Crate4321"},
      {"its position in the world",
       [&] {
         crates[17]->GetTransform().SetPosition({0.2f, 0, 0});
       },
       "Entered:Crate17"},
      {"its scale",
       [&] {
         // The crate stays centred at x = 10, but its width becomes 0.5 × 50 = 25, so it reaches
         // back to 10 - 12.5 = -2.5 and covers the zone.
         crates[0]->GetTransform().SetLocalScale({50, 1, 1});
       },
       "Entered:Crate0"},
      {"its parent",
       [&] {
         holder->GetTransform().SetLocalPosition({0, 0, 0});
       },
       "Entered:Held"},
      {"a new parent", [&] { crates[5]->GetTransform().SetParent(&farHolder->GetTransform(), false); },
       "Entered:Crate5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Crates of earlier cases stay in the zone, so the list is emptied to hold only what this
    // case's step reports.
    probe->events.clear();
    c.move();
    Step();
    EXPECT_EQ(probe->Count(c.entered), 1) << ::testing::PrintToString(probe->events);
  }
}

// Moves its targets after the physics step and destroys the first, so that one
// is destroyed while it waits in the moved list.
class MoveLateAndDestroy : public Component {
 public:
  // Also marks whether there is work left: it is set to null after the first late update, so the
  // pointer to the destroyed object is not used in later frames.
  GameObject* destroyed = nullptr;
  GameObject* kept = nullptr;
  void OnLateUpdate() override {
    if (!destroyed) return;
    // The move has to come before Destroy, or the object would not be waiting as moved when it
    // goes.
    destroyed->GetTransform().SetLocalPosition({0, 0, 0});
    kept->GetTransform().SetLocalPosition({0, 0, 0});
    GetWorld().Destroy(destroyed);
    destroyed = nullptr;
  }
};

TEST_F(Triggers, AMovedColliderDestroyedBeforeTheNextStepIsSimplyGone) {
  auto* probe = Box("Zone", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<PhysicsProbe>();
  auto* mover = world->CreateObject("Mover")->AddComponent<MoveLateAndDestroy>();
  mover->destroyed = Box("Crate", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
  mover->kept = Box("Other", {7, 0, 0}, {0.5f, 0.5f, 0.5f});
  // The late update at the end of the first step moves both boxes, so the second step is the first
  // that can see them in the zone.
  Step(2);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Other"}));
}

TEST_F(Triggers, EditsOfAStaticColliderAreFoundBySweepingOrAtOnceWhenSynced) {
  for (const bool synced : {false, true}) {
    SCOPED_TRACE(synced ? "synced" : "swept");
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    auto* probe = Box("Zone", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<PhysicsProbe>();
    std::vector<BoxCollider*> crates;
    for (int i = 0; i < 2000; ++i) {
      const Vector3 at{3.0f, 0, static_cast<float>(i)};
      crates.push_back(Box("Crate", at, {0.5f, 0.5f, 0.5f})->GetComponent<BoxCollider>());
    }
    Step();
    // Half of 6.5 reaches from x = 3 back to -0.25, and half of 3001 from z = 1500 back to -0.5,
    // so the crate enters the zone without its transform being touched. A field written this way
    // is found when the sweep comes to this collider.
    crates[1500]->size = {6.5f, 0.5f, 3001};  // now reaches the zone
    // Has the edit taken up at once, so the entry must come with the first step.
    if (synced) Physics::SyncTransforms();
    int steps = 0;
    // The cap of 80 lies above the allowed number of steps, so an edit that is never found ends
    // the loop and fails the checks instead of hanging.
    while (probe->events.empty() && steps < 80) {
      Step();
      ++steps;
    }
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Crate"}));
    // 32 colliders are looked at each step.
    EXPECT_LE(steps, synced ? 1 : 2001 / 32 + 1);
  }
}

TEST_F(Triggers, AGrowingTriggerStartsOverlappingMoreObjects) {
  GameObject* eater = Sphere("Eater", {0, 0, 0}, 0.5f, true);
  auto* probe = eater->AddComponent<PhysicsProbe>();
  for (int i = 1; i <= 3; ++i) Box("Item" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f});
  // The radius is 0.5 × scale, so 0.5, 1.5, 2.5 and 3.5, against near faces at 0.9, 1.9 and 2.9.
  // The events are not cleared between the steps, so entered is a running total.
  const struct {
    float scale;
    int entered;
    float boundsSize;
  } steps[] = {{1, 0, 1}, {3, 1, 3}, {5, 2, 5}, {7, 3, 7}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.scale);
    eater->GetTransform().SetLocalScale(Vector3::One() * s.scale);
    Step();
    EXPECT_EQ(static_cast<int>(probe->events.size()), s.entered);
    EXPECT_FLOAT_EQ(eater->GetComponent<Collider>()->Bounds().Size().x, s.boundsSize);
  }
  // Item1 ends up deep inside the grown sphere, and being swallowed whole is no exit.
  EXPECT_EQ(probe->Count("Exited:Item1"), 0);
}

TEST_F(Triggers, ATriggerOnAScaledChildFollowsItsParentsScale) {
  GameObject* eater = world->CreateObject("Eater");
  GameObject* mouth = Sphere("Mouth", {0, 0, 0}, 0.5f, true);
  // Passing false keeps the local pose, and both objects sit at the origin, so the mouth stays
  // there.
  mouth->GetTransform().SetParent(&eater->GetTransform(), false);
  auto* probe = mouth->AddComponent<PhysicsProbe>();
  Box("Item", {2, 0, 0}, {0.2f, 0.2f, 0.2f});
  Step();
  EXPECT_TRUE(probe->events.empty());
  // Only the parent changes, yet the mouth's radius becomes 0.5 × 4 = 2 and passes the item's near
  // face at 1.9.
  eater->GetTransform().SetLocalScale({4, 4, 4});
  Step();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Item"}));
}

// A trigger of each shape growing frame by frame, as the eater does: it meets the
// crates of a row one after another as it reaches them, and leaves none it still holds.
TEST_F(Triggers, AGrowingTriggerOfEachShapeMeetsEachCrateOnceAsItReachesIt) {
  enum class Shape { Box, Sphere, Capsule };
  const struct {
    const char* name;
    Shape shape;
  } cases[] = {{"box", Shape::Box}, {"sphere", Shape::Sphere}, {"capsule along x", Shape::Capsule}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    GameObject* eater = world->CreateObject("Eater");
    Collider* mouth = nullptr;
    if (c.shape == Shape::Box) {
      auto* box = eater->AddComponent<BoxCollider>();
      box->size = {1, 1, 1};
      mouth = box;
    } else if (c.shape == Shape::Sphere) {
      auto* sphere = eater->AddComponent<SphereCollider>();
      sphere->radius = 0.5f;
      mouth = sphere;
    } else {
      auto* capsule = eater->AddComponent<CapsuleCollider>();
      capsule->radius = 0.5f;
      // A height of twice the radius leaves no straight part, so the capsule starts with the same
      // half-width of 0.5 along x as the other shapes and can share their numbers.
      capsule->height = 1;
      capsule->direction = 0;
      mouth = capsule;
    }
    // Set before the first step, so the collider is never simulated as a solid one.
    mouth->isTrigger = true;
    auto* probe = eater->AddComponent<PhysicsProbe>();
    for (int i = 1; i <= 5; ++i)
      Box("Crate" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f});
    Step();
    // Half-width grows from 0.5 to 11.5 m, reaching crate i at 2i - 0.1.
    std::vector<std::string> expected;
    // Crate 1, at 1.9, is reached in frame 3, where the half-width is 4 × 0.5 = 2. Crate 5, at
    // 9.9, follows in frame 19 with 10, and the last three frames would reveal repeated entries.
    for (int frame = 1; frame <= 22; ++frame) {
      const float scale = 1.0f + static_cast<float>(frame);
      eater->GetTransform().SetLocalScale({scale, scale, scale});
      Step();
    }
    for (int i = 1; i <= 5; ++i) expected.push_back("Entered:Crate" + std::to_string(i));
    // The order is compared as well, since each crate is reached in a frame of its own.
    EXPECT_EQ(probe->events, expected);
  }
}

// A round trigger's box reaches past it: what lies in the box's corners is not touched, and
// what it held and now holds only in a corner has left it.
TEST_F(Triggers, ARoundTriggerMeetsOnlyWhatItsRoundShapeTouches) {
  GameObject* mouth = Sphere("Mouth", {0, 0, 0}, 5, true);
  auto* probe = mouth->AddComponent<PhysicsProbe>();
  Box("Inside", {4.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
  // The nearest edge is at (4.1, 4.1), about 5.8 from the centre and so outside the radius of 5,
  // although the mouth's box extends to 5 on both axes.
  Box("Corner", {4.2f, 4.2f, 0}, {0.2f, 0.2f, 0.2f});
  Step(2);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Inside"}));
  // "Inside" now sits in the corner of the mouth's box, out of the round mouth.
  mouth->GetTransform().SetLocalPosition({0.3f, -4.2f, 0});
  // Seen from the mouth at (0.3, -4.2), Inside lies at (4.2, 4.2), the very offset Corner had
  // before.
  Step(2);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Inside", "Exited:Inside"}));
  mouth->GetTransform().SetLocalPosition({0, 0, 0});
  Step();
  // The list was not cleared, so this counts the first entry and the one after coming back.
  EXPECT_EQ(probe->Count("Entered:Inside"), 2);
  EXPECT_EQ(probe->Count("Entered:Corner"), 0);
}

// A trigger running along a row of crates, and jumping away and back: it meets each crate
// once as it reaches it and lets go of it once as it leaves, however far each step took it.
TEST_F(Triggers, AMovingTriggerMeetsEachCrateOnceAndLetsGoOnceAlongItsWay) {
  // A crate is held while the mouth is within 1.5 + 0.1 = 1.6 of it, a stretch of 3.2 along x, so
  // neither stride can jump over one.
  for (const float stride : {0.1f, 0.7f}) {
    SCOPED_TRACE(stride);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    GameObject* mouth = Sphere("Mouth", {-3, 0, 0}, 1.5f, true);
    auto* probe = mouth->AddComponent<PhysicsProbe>();
    for (int i = 0; i < 30; ++i) Box("Crate" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f});
    Step();
    // The run ends close to 33, beyond 29 + 1.6 = 30.6, where the last crate is let go.
    for (float x = -3; x < 33; x += stride) {
      mouth->GetTransform().SetLocalPosition({x, 0, 0});
      Step();
    }
    for (int i = 0; i < 30; ++i) {
      EXPECT_EQ(probe->Count("Entered:Crate" + std::to_string(i)), 1) << i;
      EXPECT_EQ(probe->Count("Exited:Crate" + std::to_string(i)), 1) << i;
    }
    probe->events.clear();
    // At 15 the reach of 1.6 takes in crates 14 to 16, and 13 and 17 are 2 away.
    mouth->GetTransform().SetLocalPosition({15, 0, 0});
    Step();
    mouth->GetTransform().SetLocalPosition({15, 40, 0});
    Step();
    // Slightly off the first place, but crate 17 is still 1.8 away, so the same three are met
    // again.
    mouth->GetTransform().SetLocalPosition({15.2f, 0, 0});
    Step();
    const std::vector<std::string> expected = {"Entered:Crate14", "Entered:Crate15", "Entered:Crate16",
                                               "Exited:Crate14",  "Exited:Crate15",  "Exited:Crate16",
                                               "Entered:Crate14", "Entered:Crate15", "Entered:Crate16"};
    EXPECT_EQ(probe->events, expected);
  }
}

// A mouth swallowing many items in one step: those left are still held, leave when it
// moves away and are met again when it comes back; the swallowed are gone for good.
TEST_F(Triggers, ItemsRemovedTogetherLeaveTheOthersPairsAsTheyWere) {
  GameObject* mouth = Sphere("Mouth", {0, 0, 0}, 3, true);
  auto* probe = mouth->AddComponent<PhysicsProbe>();
  for (int i = 0; i < 40; ++i) {
    GameObject* item = world->CreateObject("Item");
    // Forty steps of 0.157 make 6.28, one full turn, so the pieces form a ring of radius 2 that
    // lies wholly inside the mouth's radius of 3.
    const float angle = 0.157f * static_cast<float>(i);
    Box("Piece" + std::to_string(i), {2 * std::cos(angle), 2 * std::sin(angle), 0}, {0.2f, 0.2f, 0.2f})
        ->GetTransform()
        .SetParent(&item->GetTransform(), true);
  }
  int swallowed = 0;
  probe->onEntered = [&](Collider& other) {
    // The number follows the five letters of Piece. The even ones are swallowed, which makes 20 of
    // the 40.
    if (std::stoi(other.GetGameObject().name.substr(5)) % 2 == 0) {
      // Destroying the parent takes the piece with it while the entries of this step are still
      // being delivered.
      world->Destroy(other.GetGameObject().Parent());
      ++swallowed;
    }
  };
  Step();
  EXPECT_EQ(swallowed, 20);
  Step(2);
  // The 20 odd pieces and the mouth itself remain.
  EXPECT_EQ(world->System<PhysicsWorld>().ColliderCount(), 21u);
  probe->onEntered = nullptr;
  probe->events.clear();
  // At 20 the mouth is far outside the ring, so each piece it still holds must report its exit,
  // and the swallowed ones must not.
  mouth->GetTransform().SetLocalPosition({20, 0, 0});
  Step(2);
  mouth->GetTransform().SetLocalPosition({0, 0, 0});
  Step(2);
  std::vector<std::string> expected;
  for (const char* event : {"Exited:Piece", "Entered:Piece"})
    for (int i = 1; i < 40; i += 2) expected.push_back(event + std::to_string(i));
  std::vector<std::string> events = probe->events;
  // Many pieces leave or enter in the same step, so both lists are sorted and only their contents
  // are compared.
  std::sort(events.begin(), events.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(events, expected);
}

// Eating: the hook removes the item's parent object, as the game does, or worse.
TEST_F(Triggers, DestroyingOrDisablingObjectsInsideTheHookIsSafe) {
  enum class Act { DestroyOtherParent, DestroyOther, DestroyTriggerObject, DeactivateOther, DeactivateTrigger };
  const struct {
    const char* name;
    Act act;
  } cases[] = {{"destroy the item's parent", Act::DestroyOtherParent},
               {"destroy the entering object", Act::DestroyOther},
               {"destroy the trigger's object", Act::DestroyTriggerObject},
               {"deactivate the entering object", Act::DeactivateOther},
               {"deactivate the trigger's object", Act::DeactivateTrigger}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world->Clock().fixedDeltaTime = Dt();
    GameObject* eater = Sphere("Eater", {0, 0, 0}, 1, true);
    auto* probe = eater->AddComponent<PhysicsProbe>();
    // Refs and not plain pointers, because they are tested after the items may have been
    // destroyed, when a Ref reads as false.
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < 3; ++i) {
      GameObject* item = world->CreateObject("Item" + std::to_string(i));
      // The pieces sit at x = 0, 0.3 and 0.6, all within the eater's radius of 1, so three entries
      // fall due in the first step and the hook acts while others are still waiting.
      GameObject* piece = Box("Piece" + std::to_string(i), {0.3f * static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f});
      piece->GetTransform().SetParent(&item->GetTransform(), true);
      items.emplace_back(item);
    }
    // The other captures are by reference to locals of this loop pass, which stay alive through
    // every Step made below.
    probe->onEntered = [&, act = c.act](Collider& other) {
      GameObject& o = other.GetGameObject();
      if (act == Act::DestroyOtherParent) world->Destroy(o.Parent());
      if (act == Act::DestroyOther) world->Destroy(&o);
      if (act == Act::DestroyTriggerObject) world->Destroy(eater);
      if (act == Act::DeactivateOther) o.SetActive(false);
      if (act == Act::DeactivateTrigger) eater->SetActive(false);
    };
    Step();
    const bool triggerGone = c.act == Act::DestroyTriggerObject || c.act == Act::DeactivateTrigger;
    // The probe sits on the eater, so its events are read only in the cases that keep the eater.
    if (!triggerGone) {
      EXPECT_EQ(probe->events.size(), 3u);
      // The same step goes on delivering to the remaining pairs; later steps report no exits.
      Step(3);
      EXPECT_EQ(probe->Count("Exited:Piece0") + probe->Count("Exited:Piece1") + probe->Count("Exited:Piece2"), 0);
    } else {
      Step(3);
    }
    if (c.act == Act::DestroyOtherParent) {
      for (const auto& item : items) EXPECT_FALSE(item);
    }
    // Without the trigger the three pieces are left. In the other cases each piece was removed by
    // its own entry, and only the eater remains.
    EXPECT_EQ(world->System<PhysicsWorld>().ColliderCount(), triggerGone ? 3u : 1u);
  }
}

TEST_F(Triggers, LeavingTheSimulationReportsNoExitAndComingBackEntersAgain) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* probe = zone->AddComponent<PhysicsProbe>();
  GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
  Step();
  // Deactivating ends the pair without an exit, and the pair is forgotten, so reactivating at the
  // same place counts as a new entry.
  crate->SetActive(false);
  Step();
  crate->SetActive(true);
  Step();
  // Disabling just the collider, with the object still active, is as silent as deactivating the
  // object.
  crate->GetComponent<Collider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Entered:Crate", "Entered:Crate"}));
}

}  // namespace
}  // namespace Engine
