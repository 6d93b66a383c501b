/*
 * Checks how bodies fall, land, take forces and react when code changes them in mid-simulation.
 * Each test builds colliders, adds a Rigidbody to those that should move, changes a field or calls
 * a method, then steps and reads the pose and velocity back. Both work in two directions: the
 * simulation writes its results into them and takes up what code has written by the next step.
 * Gravity and the layer matrix are set through Physics and not on a body, so a change reaches
 * bodies that are already at rest.
 */
#include "engine/physics/physics.h"
#include "tests/engine/physics_probe.h"

namespace Engine {
namespace {

using Rigidbodies = PhysicsTest;

TEST_F(Rigidbodies, AFallingBodyLandsOnABoxAndStopsAndBothSidesHearTheCollisionOnce) {
  GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
  auto* groundProbe = ground->AddComponent<PhysicsProbe>();
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  auto* crateProbe = crate->AddComponent<PhysicsProbe>();
  // With gravity of 9.81, half a second gives a speed near 4.9. The drop of 4 takes about 0.9 s,
  // so the landing falls into the second, longer run.
  Step(30);
  EXPECT_LT(body->velocity.y, -3.0f);  // falling freely meanwhile
  Step(150);
  // The ground's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre at
  // 1.
  EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f);
  EXPECT_LT(body->velocity.Magnitude(), 0.05f);
  EXPECT_EQ(groundProbe->events, (std::vector<std::string>{"Began:Crate"}));
  EXPECT_EQ(crateProbe->events, (std::vector<std::string>{"Began:Ground"}));
  const Collision& hit = crateProbe->collisions.at(0);
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
  // Each side's record describes the other party: the ground has no Rigidbody, so the crate finds
  // null here, while the ground is given the crate's body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground rises towards the falling crate
  EXPECT_NEAR(hit.point.y, 0.5f, 0.1f);
  EXPECT_EQ(groundProbe->collisions.at(0).rigidbody, body);
}

TEST_F(Rigidbodies, SwitchingKinematicOffMakesABodyFall) {
  GameObject* piece = Box("Piece", {0, 5, 0}, {1, 1, 1});
  auto* body = piece->AddComponent<Rigidbody>();
  body->isKinematic = true;
  Step(30);
  EXPECT_FLOAT_EQ(piece->GetTransform().Position().y, 5.0f);
  body->isKinematic = false;
  // Half a second of free fall covers about 1.2, from 5 to below 4.
  Step(30);
  EXPECT_LT(piece->GetTransform().Position().y, 4.0f);
  EXPECT_LT(body->velocity.y, -3.0f);
}

TEST_F(Rigidbodies, ForcesChangeTheVelocityByTheirMode) {
  // The expected speeds are 4 / 2 for the impulse, 3 unchanged by the mass, and 120 × (1/60) / 2 =
  // 1 for the force.
  const struct {
    const char* name;
    ForceMode mode;
    Vector3 applied;
    float expectedVx;
  } cases[] = {{"impulse, mass 2", ForceMode::Impulse, {4, 0, 0}, 2.0f},
               {"velocity change ignores mass", ForceMode::VelocityChange, {3, 0, 0}, 3.0f},
               {"force over one 1/60 s step", ForceMode::Force, {120, 0, 0}, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The expected values are worked out for steps of Dt(), so the clock is set again after each
    // Restart.
    world->Clock().fixedDeltaTime = Dt();
    GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    Step();
    body->AddForce(c.applied, c.mode);
    Step();
    EXPECT_NEAR(body->velocity.x, c.expectedVx, 1e-3f);
    Step(60);
    // The step that applied the force already moved the ball, so 61 steps count: the impulse case
    // travels 2 × 61 / 60, about 2.03.
    EXPECT_NEAR(ball->GetTransform().Position().x, c.expectedVx * 61 * Dt(), 0.02f);
  }
}

TEST_F(Rigidbodies, KinematicBodiesIgnoreForcesAndGravityCanBeChanged) {
  GameObject* a = Sphere("A", {0, 10, 0}, 0.5f);
  auto* still = a->AddComponent<Rigidbody>();
  still->isKinematic = true;
  still->AddForce({0, 100, 0}, ForceMode::Impulse);
  GameObject* b = Sphere("B", {5, 10, 0}, 0.5f);
  auto* floating = b->AddComponent<Rigidbody>();
  Physics::SetGravity({0, 0, 0});
  Step(30);
  EXPECT_FLOAT_EQ(a->GetTransform().Position().y, 10.0f);
  EXPECT_NEAR(b->GetTransform().Position().y, 10.0f, 1e-4f);
  // B has hung still for 30 steps and must start falling from the change of gravity alone.
  Physics::SetGravity({0, -9.81f, 0});
  Step(30);
  EXPECT_LT(b->GetTransform().Position().y, 9.0f);
  EXPECT_LT(floating->velocity.y, -4.0f);
}

TEST_F(Rigidbodies, CodeWritingTheVelocityOrPoseIsTakenUp) {
  GameObject* ball = Sphere("Ball", {0, 10, 0}, 0.5f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  Step();
  body->velocity = {0, 0, 6};
  Step(10);
  // Ten steps of 1/60 s at speed 6 make 1.
  EXPECT_NEAR(ball->GetTransform().Position().z, 1.0f, 0.01f);
  // Writing the position leaves the velocity as it was: z starts again from 0 and the next step
  // adds 6 / 60 = 0.1.
  ball->GetTransform().SetPosition({20, 10, 0});
  Step();
  EXPECT_NEAR(ball->GetTransform().Position().x, 20.0f, 1e-4f);
  EXPECT_NEAR(ball->GetTransform().Position().z, 0.1f, 0.01f);
}

// A pair that already touches was filtered with the matrix of its time: a change
// of the matrix applies to it at once, without either body having to move.
TEST_F(Rigidbodies, ChangingTheLayerMatrixAppliesToPairsThatAlreadyTouch) {
  GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
  ground->SetLayer(8);
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  // The crate falls from 3 to its resting height of 1 in about 0.64 s, and the rest of the two
  // seconds lets it settle.
  Step(120);
  ASSERT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f) << "resting on the ground";
  Physics::IgnoreLayerCollision(0, 8);
  Step(30);
  EXPECT_LT(crate->GetTransform().Position().y, 0.0f) << "ignored, the resting crate falls through";
  EXPECT_LT(body->velocity.y, -2.0f);

  // And back: a crate already sunk into the ground is pushed out once the layers meet again.
  Physics::IgnoreLayerCollision(0, 8, false);
  // Moving the crate would not cancel the speed from its fall, so that is cleared separately.
  body->velocity = {};
  // The crate's bottom is now at 0.6 - 0.5 = 0.1, which is 0.4 below the ground's top at 0.5.
  // Gravity is switched off as well, so nothing pulls against the push upwards.
  crate->GetTransform().SetPosition({0, 0.6f, 0});
  body->useGravity = false;
  Step(2);
  Physics::IgnoreLayerCollision(0, 8);
  Step(2);
  const float sunk = crate->GetTransform().Position().y;
  Physics::IgnoreLayerCollision(0, 8, false);
  Step(60);
  EXPECT_GT(crate->GetTransform().Position().y, sunk + 0.2f) << "the pair came back with the matrix";
}

}  // namespace
}  // namespace Engine
