/*
 * Drives a character controller frame by frame and checks how floors, walls, ledges, slopes,
 * triggers and layers shape its path. Run is the shared loop: isGrounded from the frame before
 * decides whether steering replaces the velocity, gravity is added, Move gets the displacement and
 * Step advances the world. The velocity lives in moveDirection and survives from one Run to the
 * next, so tests with several cases reset it together with the player's position. Probes on the
 * player and the obstacles record the events that are compared afterwards.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics_probe.h"

namespace Engine {
namespace {

// Speed gained downwards per second. Run applies it by hand to moveDirection.
constexpr float kGravity = 20.0f;

// A controller of radius 0.5 and height 2 standing on a floor whose top is y = 0.
class Controllers : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor = Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    player = world->CreateObject("Player");
    // Half a unit above the resting height of about 1, so a test that starts from here has to land
    // first.
    player->GetTransform().SetLocalPosition({0, 1.5f, 0});
    controller = player->AddComponent<CharacterController>();
    probe = player->AddComponent<PhysicsProbe>();
  }
  // The game's movement: steer on the ground, fall with gravity, move.
  void Run(Vector3 velocityOnGround, int frames) {
    for (int i = 0; i < frames; ++i) {
      // On the ground the whole velocity is replaced, y included, which discards the speed
      // gathered in a fall. In the air the old velocity stays, so gravity builds up over the
      // frames and steering has no effect.
      if (controller->isGrounded) moveDirection = velocityOnGround;
      moveDirection.y -= kGravity * Dt();
      // Move takes a distance, not a speed, hence the second factor of Dt(). Gravity was added on
      // the ground too, so this displacement still points slightly down while standing.
      controller->Move(moveDirection * Dt());
      Step();
    }
  }
  Vector3 Position() const { return player->GetTransform().Position(); }

  GameObject* floor = nullptr;
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  PhysicsProbe* probe = nullptr;
  Vector3 moveDirection;
};

TEST_F(Controllers, StandsGroundedOnTheFloorAtSkinDistance) {
  Run({}, 60);
  EXPECT_TRUE(controller->isGrounded);
  EXPECT_NEAR(Position().y, 1.0f + controller->skinWidth, 0.01f);
  // Grounded in every frame once landed, not every other frame.
  for (int i = 0; i < 10; ++i) {
    Run({}, 1);
    EXPECT_TRUE(controller->isGrounded);
  }
  // The contact lasts through many frames but is reported as begun only once.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"Began:Floor"}));
}

TEST_F(Controllers, WithoutGroundItFallsAndIsNotGrounded) {
  floor->SetActive(false);
  // Half a second of gravity gives a speed of about -10 and a drop of about 2.6 from y = 1.5, well
  // past both limits below.
  Run({}, 30);
  EXPECT_FALSE(controller->isGrounded);
  EXPECT_LT(Position().y, 0.0f);
  EXPECT_LT(controller->velocity.y, -5.0f);
}

// A wall whose face is x = 2 along z; the controller's radius keeps its centre at x <= 1.5.
TEST_F(Controllers, SlidesAlongAWallKeepingTheAlongWallComponentAndNeverPassesIt) {
  // The expected z is the along-wall speed times the time: 3 × 60 / 60 = 3, and 300 × 2 / 60 = 10
  // for the huge steps. Those also carry x by 10 in one Move, against a wall only 0.5 thick.
  const struct {
    const char* name;
    Vector3 velocity;
    int frames;
    float expectedZ;
  } cases[] = {{"diagonal into the wall", {3, 0, 3}, 60, 3.0f},
               {"steep angle", {6, 0, 1}, 60, 1.0f},
               {"straight at it", {6, 0, 0}, 60, 0.0f},
               {"one huge step per frame", {600, 0, 300}, 2, 10.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->GetTransform().SetLocalPosition({0, 1.1f, 0});
    moveDirection = {};
    GameObject* wall = Box("Wall", {2.25f, 1, 0}, {0.5f, 4, 100});
    // From 0.1 above its resting height the player lands within these frames, so it is grounded
    // when the steering starts.
    Run({}, 10);
    const float startZ = Position().z;
    Run(c.velocity, c.frames);
    EXPECT_LE(Position().x, 1.5f + 1e-3f);
    // The lower limit shows that the player reached the wall instead of stopping early.
    EXPECT_GE(Position().x, 1.5f - 0.1f);
    EXPECT_NEAR(Position().z - startZ, c.expectedZ, 0.05f);
    EXPECT_TRUE(controller->isGrounded);
    world->Destroy(wall);
    Step();
  }
}

TEST_F(Controllers, ReportsEachObstacleOnceWhilePushingAgainstItOnBothSides) {
  GameObject* wall = Box("Wall", {2.25f, 1, 0}, {0.5f, 4, 100});
  auto* wallProbe = wall->AddComponent<PhysicsProbe>();
  // Landing takes about 13 frames and the way to x = 1.5 another 30 at 0.05 each, which leaves
  // over 40 frames of pushing.
  Run({3, 0, 0}, 90);
  EXPECT_EQ(probe->Count("Began:Wall"), 1);
  EXPECT_EQ(wallProbe->events, (std::vector<std::string>{"Began:Player"}));
  EXPECT_EQ(wallProbe->collisions.at(0).collider, controller);
}

TEST_F(Controllers, ClimbsLedgesUpToTheStepOffset) {
  // The step offset is left at its default, so the cases depend on it lying between 0.29 and 0.6.
  const struct {
    float ledge;
    bool climbs;
  } cases[] = {{0.2f, true}, {0.29f, true}, {0.6f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ledge);
    player->GetTransform().SetLocalPosition({0, 1.1f, 0});
    moveDirection = {};
    // The centre is at half the height, so the ledge stands on the floor. Its near face is at x =
    // 2, which stops a blocked player at 2 - 0.5 = 1.5.
    GameObject* ledge = Box("Ledge", {3, c.ledge / 2, 0}, {2, c.ledge, 4});
    Run({}, 10);
    Run({3, 0, 0}, 60);
    if (c.climbs) {
      EXPECT_NEAR(Position().y, 1 + c.ledge + controller->skinWidth, 0.02f);
      EXPECT_GT(Position().x, 2.5f);
    } else {
      EXPECT_LE(Position().x, 1.5f + 1e-3f);
    }
    world->Destroy(ledge);
    Step();
  }
}

TEST_F(Controllers, TriggersAndIgnoredLayersNeverBlockIt) {
  GameObject* gate = Box("Gate", {2, 1, 0}, {0.5f, 4, 4}, true);
  GameObject* crate = Box("Crate", {4, 1, 0}, {0.5f, 4, 4});
  crate->SetLayer(8);
  auto* crateZone = Box("CrateZone", {4, 1, 0}, {6, 6, 6}, true)->AddComponent<PhysicsProbe>();
  // Nothing sets the player's layer, so this pair relies on new objects starting on layer 0.
  Physics::IgnoreLayerCollision(0, 8);
  Run({3, 0, 0}, 120);
  // After landing, about 107 frames at 0.05 carry the player to roughly 5.3, clear of the crate's
  // far face at 4.25.
  EXPECT_GT(Position().x, 5.0f);
  EXPECT_EQ(probe->Count("Entered:Gate"), 1);
  EXPECT_EQ(probe->Count("Began:Crate"), 0);
  // Triggers still see colliders of ignored layers.
  EXPECT_EQ(crateZone->Count("Entered:Crate"), 1);
  (void)gate;
}

TEST_F(Controllers, WalksUpGentleSlopesAndNotSteepOnes) {
  // The slope limit is left at its default too, and has to lie between these two angles.
  const struct {
    float degrees;
    bool climbs;
  } cases[] = {{20, true}, {60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    player->GetTransform().SetLocalPosition({0, 1.1f, 0});
    moveDirection = {};
    GameObject* ramp = Box("Ramp", {4, 0, 0}, {8, 0.5f, 8});
    // The ramp turns about its centre at floor level, so its lower half is buried and the upper
    // side rises out of the floor, near x = 3.3 at 20 degrees.
    ramp->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, c.degrees}));
    Run({}, 5);
    Run({3, 0, 0}, 120);
    if (c.climbs)
      EXPECT_GT(Position().y, 1.5f);
    else
      EXPECT_LT(Position().y, 1.3f);
    world->Destroy(ramp);
    Step();
  }
}

}  // namespace
}  // namespace Engine
