/*
 * Exercises axis-aligned box arithmetic on its own, then the world boxes that colliders derive
 * from their object's pose and scale, then ray and sphere queries, and last the loading of
 * collider fields from a prefab. The first test needs no world, while the others share the
 * fixture's world, assets and shape helpers. The queries run straight after the objects are made,
 * with no Step in between.
 */
#include "engine/core/component_registry.h"
#include "engine/math/bounds.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics_probe.h"
#include "tests/support/expect_near.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

TEST(BoundsTest, MinMaxContainsIntersectsAndEncapsulate) {
  // The constructor takes a centre and a full size, and extents hold half of that size: along x
  // the box runs from 1 - 1 = 0 to 1 + 1 = 2.
  Bounds b({1, 2, 3}, {2, 4, 6});
  ExpectNear(b.extents, {1, 2, 3});
  ExpectNear(b.Min(), {0, 0, 0});
  ExpectNear(b.Max(), {2, 4, 6});
  // Points on the boundary count as inside: (2, 4, 6) is the maximum corner itself, while 2.01 is
  // just past the x face at 2.
  const struct {
    Vector3 point;
    bool inside;
  } points[] = {{{1, 2, 3}, true}, {{2, 4, 6}, true}, {{2.01f, 2, 3}, false}, {{1, -0.01f, 3}, false}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.point.x + p.point.y);
    EXPECT_EQ(b.Contains(p.point), p.inside);
  }
  // The first box starts at x = 3 - 1 = 2, exactly on b's face, and the second at 2.1. The third
  // lies wholly within b, which counts as a hit although no faces cross.
  const struct {
    Bounds other;
    bool hits;
  } boxes[] = {{Bounds({3, 2, 3}, {2, 2, 2}), true},  // touching faces
               {Bounds({3.1f, 2, 3}, {2, 2, 2}), false},
               {Bounds({1, 2, 3}, {0.1f, 0.1f, 0.1f}), true}};
  for (const auto& o : boxes) {
    SCOPED_TRACE(o.other.center.x);
    EXPECT_EQ(b.Intersects(o.other), o.hits);
    EXPECT_EQ(o.other.Intersects(b), o.hits);
  }
  // Only the faces the point lies beyond are moved: minimum x drops to -1 and maximum y rises from
  // 4 to 5.
  b.Encapsulate(Vector3{-1, 5, 3});
  ExpectNear(b.Min(), {-1, 0, 0});
  ExpectNear(b.Max(), {2, 5, 6});
  // The added box spans 9 to 11 in x and -1 to 1 in y and z. The minimum therefore becomes (-1,
  // -1, -1), which gives the size (12, 6, 7).
  b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
  ExpectNear(b.Max(), {11, 5, 6});
  ExpectNear(b.Size(), {12, 6, 7});
}

using ColliderBounds = PhysicsTest;

TEST_F(ColliderBounds, FollowTheObjectsWorldPoseAndScale) {
  GameObject* parent = world->CreateObject("Parent");
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  GameObject* o = world->CreateObject("O", &parent->GetTransform());
  auto* box = o->AddComponent<BoxCollider>();
  box->size = {1, 2, 3};
  box->center = {0, 1, 0};
  // The local centre is scaled before the position is added: (0, 1, 0) × 2 + (10, 0, 0).
  ExpectNear(box->Bounds().center, {10, 2, 0});
  ExpectNear(box->Bounds().Size(), {2, 4, 6});

  o->GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  // A quarter turn about y swaps the x and z sides of the world box.
  ExpectNear(box->Bounds().Size(), {6, 4, 2});

  o->GetTransform().SetLocalRotation(Quaternion::Identity());
  o->GetTransform().SetLocalScale({1, 3, 1});
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;
  ExpectNear(sphere->Bounds().Size(), {6, 6, 6});  // largest axis of the world scale (2, 6, 2)

  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->radius = 0.1f;
  capsule->height = 1;
  capsule->direction = 0;
  ExpectNear(capsule->Bounds().Size(), {2, 1.2f, 1.2f});  // along x: 1 × 2; across: 0.1 × 6 × 2

  auto* controller = o->AddComponent<CharacterController>();
  controller->radius = 0.5f;
  controller->height = 2;
  o->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
  // Height is 2 × 6 = 12 along y and width 0.5 × 2 × 2 = 2. Had the controller followed the turn
  // about z, the long side would lie along x.
  ExpectNear(controller->Bounds().Size(), {2, 12, 2});  // stays upright
}

TEST_F(ColliderBounds, RaycastFindsTheNearestSolidColliderAndTriggersOnlyWhenAsked) {
  Box("Near", {0, 0, 5}, {1, 1, 1});
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Box("Zone", {0, 0, 2}, {1, 1, 1}, true);
  // The direction has length 2, yet the distance is in world units: 5 - 0.5 = 4.5 to the front
  // face of Near. Zone starts closer, at 1.5, but is passed through as a trigger.
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetGameObject().name, "Near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  ExpectNear(hit->point, {0, 0, 4.5f});
  ExpectNear(hit->normal, {0, 0, -1});
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, true)->collider->GetGameObject().name, "Zone");
  // A range of 4 ends short of the face at 4.5, and a zero direction gives a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(ColliderBounds, OverlapSphereListsTouchedColliders) {
  Box("A", {1, 0, 0}, {1, 1, 1});
  // The nearest point of B is at 2 - 0.5 = 1.5, within the query radius of 1.6 although its centre
  // is not. C starts at 4.5.
  Sphere("B", {0, 0, 2}, 0.5f, true);
  Box("C", {5, 0, 0}, {1, 1, 1});
  std::vector<std::string> names;
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1.6f)) names.push_back(c->GetGameObject().name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  // Unlike Raycast, this query includes triggers by default, and passing false drops B.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.6f, false).size(), 1u);
}

TEST_F(ColliderBounds, ScenesDeclareCollidersAndBodiesWithTheirFields) {
  assets.Write("Prefabs/Crate.prefab", R"({"objects": [{"name": "Crate", "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 2, 3], "isTrigger": true, "center": [0, 1, 0]}},
      {"type": "SphereCollider", "fields": {"radius": 2}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 3, "direction": 2}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "mass": 4}},
      {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.5, "slopeLimit": 30,
                                                 "stepOffset": 0.1, "skinWidth": 0.02}}]}]})");
  GameObject* crate = world->Instantiate("Prefabs/Crate");
  ASSERT_NE(crate, nullptr);
  auto* box = crate->GetComponent<BoxCollider>();
  ExpectNear(box->size, {1, 2, 3});
  ExpectNear(box->center, {0, 1, 0});
  EXPECT_TRUE(box->isTrigger);
  EXPECT_FLOAT_EQ(crate->GetComponent<SphereCollider>()->radius, 2);
  EXPECT_EQ(crate->GetComponent<CapsuleCollider>()->direction, 2);
  auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_FLOAT_EQ(body->mass, 4);
  auto* controller = crate->GetComponent<CharacterController>();
  EXPECT_FLOAT_EQ(controller->slopeLimit, 30);
  EXPECT_FLOAT_EQ(controller->skinWidth, 0.02f);
  // Asked for by the base type's name, the lookup yields the collider the prefab lists first.
  EXPECT_EQ(crate->GetComponent("Collider"), box);
  // The controller counts as a collider beside the box, sphere and capsule, and the Rigidbody does
  // not.
  EXPECT_EQ(world->System<PhysicsWorld>().ColliderCount(), 4u);
}

}  // namespace
}  // namespace Engine
