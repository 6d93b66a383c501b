// Lookups by type go by a number per type: they must still find a component by
// any of its base types, skip destroyed ones, and work the same for components
// added by name as for those added by type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Deliberately not a Component: finding it on an object takes a cast across to Dog's second base,
// not one up a single chain.
class Shouter {
 public:
  virtual ~Shouter() = default;
  virtual std::string Shout() const = 0;
};
class Animal : public Component {};
class Dog : public Animal, public Shouter {
 public:
  std::string Shout() const override { return "woof"; }
};
class Puppy : public Dog {};
class Cat : public Animal {};

// The registered name differs from the class name; the test that adds a component by name relies
// on it.
const Testing::TestRegistration<Puppy> puppyRegistration{"LookupPuppy", {}};

class ComponentLookup : public Testing::TestWorld {};

TEST_F(ComponentLookup, FindsByConcreteAndBaseTypesInOrder) {
  GameObject* o = world->CreateObject("O");
  // The order of adding decides the answers below. The Puppy goes in before the plain Dog, so a
  // lookup for Dog must return the derived object, and the Cat comes first of the three Animals.
  Cat* cat = o->AddComponent<Cat>();
  Puppy* puppy = o->AddComponent<Puppy>();
  Dog* dog = o->AddComponent<Dog>();
  BoxCollider* box = o->AddComponent<BoxCollider>();

  struct Case {
    const char* name;
    // Untyped so that one table can hold any component type. Both pointers must then name the same
    // base part of the object, which is why the interface case casts puppy to Shouter first.
    const void* found;
    const void* expected;
  };
  // Each asked twice, the second time from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    // Built anew in each round, because the lookups run while the table is being filled.
    const std::vector<Case> cases = {
        {"Animal, the first added", o->GetComponent<Animal>(), cat},
        {"Cat", o->GetComponent<Cat>(), cat},
        {"Dog, a Puppy comes first", o->GetComponent<Dog>(), puppy},
        {"Puppy", o->GetComponent<Puppy>(), puppy},
        {"an interface", o->GetComponent<Shouter>(), static_cast<Shouter*>(puppy)},
        {"Collider of a BoxCollider", o->GetComponent<Collider>(), box},
        {"Component is the transform", o->GetComponent<Component>(), &o->GetTransform()},
        {"Transform", o->GetComponent<Transform>(), &o->GetTransform()},
        {"absent", o->GetComponent<SphereCollider>(), nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
      EXPECT_EQ(c.found, c.expected);
    }
  }
  // A Puppy counts as a Dog, and the result keeps the order of adding.
  EXPECT_EQ(o->GetComponents<Dog>(), (std::vector<Dog*>{puppy, dog}));
  EXPECT_EQ(o->GetComponents<Animal>().size(), 3u);
  EXPECT_EQ(o->GetComponent<Shouter>()->Shout(), "woof");
}

TEST_F(ComponentLookup, SkipsDestroyedAndSearchesChildren) {
  GameObject* parent = world->CreateObject("Parent");
  GameObject* child = world->CreateObject("Child", &parent->GetTransform());
  Dog* first = parent->AddComponent<Dog>();
  Puppy* below = child->AddComponent<Puppy>();
  EXPECT_EQ(parent->GetComponentInChildren<Dog>(), first);
  // No frame is stepped after this, so the lookups must skip the component at once. The search in
  // children looks at the parent itself first, and only now reaches the Puppy below it.
  world->Destroy(first);
  EXPECT_EQ(parent->GetComponent<Dog>(), nullptr);
  EXPECT_EQ(parent->GetComponentInChildren<Dog>(), below);
  EXPECT_EQ(child->GetComponentInParent<Animal>(), below);
  EXPECT_EQ(world->FindFirst<Puppy>(), below);
}

TEST_F(ComponentLookup, ComponentsAddedByNameAreFoundByType) {
  GameObject* o = world->CreateObject("O");
  Component* added = o->AddComponent("LookupPuppy");
  ASSERT_NE(added, nullptr);
  // The same pointer under both types shows that adding by name made a real Puppy, with its bases
  // known to the lookup.
  EXPECT_EQ(o->GetComponent<Puppy>(), added);
  EXPECT_EQ(o->GetComponent<Animal>(), added);
  EXPECT_EQ(o->GetComponent<Cat>(), nullptr);
}

}  // namespace
}  // namespace Engine
